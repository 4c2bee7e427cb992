#include "format/shown.h"

#include <gtest/gtest.h>

namespace {

TEST(ShownValue, EscapesControlBytesAndInvalidUtf8AndCutsLongValues)
{
    struct Case {
        int line;
        std::string value;
        std::string shown;
    };
    const Case cases[] = {
        { __LINE__, "0,6", "0,6" },
        { __LINE__, "Gemi \xc5\x9f\xc4\xb1\xc4\x9f", "Gemi \xc5\x9f\xc4\xb1\xc4\x9f" }, // valid UTF-8 stays
        // A terminal title sequence, a NUL that would cut a C string, a line end, a C1 control (CSI).
        { __LINE__, "\x1b]0;owned\x07", "\\x1b]0;owned\\x07" },
        { __LINE__, std::string("a\0b", 3), "a\\x00b" },
        { __LINE__, "1\r\n2", "1\\x0d\\x0a2" },
        { __LINE__,
          "\xc2\x9b"
          "2J",
          "\\xc2\\x9b2J" },
        { __LINE__, "line\xe2\x80\xa8sep", "line\\xe2\\x80\\xa8sep" },
        { __LINE__, "\xfe\xfd", "\\xfe\\xfd" }, // Windows-1254 bytes are not UTF-8
        { __LINE__, std::string(60, '7'), std::string(60, '7') },
        { __LINE__, std::string(61, '7'), std::string(60, '7') + " ... (61 bytes in all)" },
        { __LINE__, std::string(1000000, '9'), std::string(60, '9') + " ... (1000000 bytes in all)" },
        // Sixty characters, not bytes: each two-byte letter counts once.
        { __LINE__, std::string(40, 'a') + "\xc3\xa7\xc3\xa7" + std::string(30, 'b'),
          std::string(40, 'a') + "\xc3\xa7\xc3\xa7" + std::string(18, 'b') + " ... (74 bytes in all)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ShownValue(c.value), c.shown);
    }
}

TEST(EscapedText, KeepsEveryCharacterButTheDangerousOnes)
{
    std::string path = "designs/\xc3\xa7" + std::string(200, 'x') + "\t.TSK";
    EXPECT_EQ(EscapedText(path), "designs/\xc3\xa7" + std::string(200, 'x') + "\\x09.TSK");
    EXPECT_EQ(EscapedText("plain \xc3\xa7, bell\x07"), "plain \xc3\xa7, bell\\x07");
}

}

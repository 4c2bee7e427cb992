#include "helpers.h"
#include "textfile/fieldreader.h"

#include <gtest/gtest.h>

namespace {

TEST(FieldReader, ReadsFieldsAndLinesInOrder)
{
    struct Case {
        int line;
        const char* text;
        std::vector<std::string> fields; // read one after another, no line skipped
    };
    const Case cases[] = {
        { __LINE__, "a,b,c\r\n", { "a", "b", "c" } },
        { __LINE__, "  \t a  \t,b\n", { "a", "b" } },
        { __LINE__, "\"x, y\",z\r", { "x, y", "z" } },
        // Characters after a closing quote up to the next comma are ignored.
        { __LINE__, "\"x\" junk,z\n", { "x", "z" } },
        // An unclosed quote ends at its line's end: a name never takes a line break along.
        { __LINE__, "\"open\nnext\n", { "open", "next" } },
        { __LINE__, "a,,\n", { "a", "", "" } },
        // A line end separates fields as a comma does.
        { __LINE__, "1\n2\n", { "1", "2" } },
        { __LINE__, "\n\n", { "", "" } },
        { __LINE__, "last", { "last" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        FieldReader reader(c.text, "T");
        for (const std::string& expected : c.fields)
            EXPECT_EQ(reader.ReadField("field").text, expected);
        EXPECT_THROW(reader.ReadField("field"), RunFailure);
    }
}

TEST(FieldReader, SkipLineTakesTheRestOfTheCurrentLine)
{
    FieldReader reader("one,two,three\r\nfour\r\n", "T");
    EXPECT_EQ(reader.ReadField("first").text, "one");
    reader.SkipLine("rest");
    Field field = reader.ReadField("next");
    EXPECT_EQ(field.text, "four");
    EXPECT_EQ(field.line, 2);
}

TEST(FieldReader, AcceptsEveryLineEnd)
{
    for (const char* text : { "a\r\nb\r\nc", "a\nb\nc\n", "a\rb\rc\r", "a\r\nb\nc\r" }) {
        SCOPED_TRACE(text);
        FieldReader reader(text, "T");
        reader.SkipLine("1");
        reader.SkipLine("2");
        Field field = reader.ReadField("3");
        EXPECT_EQ(field.text, "c");
        EXPECT_EQ(field.line, 3);
    }
}

TEST(FieldReader, ReadingPastTheEndNamesTheFileAndWhat)
{
    FieldReader reader("only\r\n", "Humpzone.TSK");
    reader.SkipLine("free text");
    EXPECT_EQ(FailureOf([&] { reader.ReadField("Lwl"); }), "Humpzone.TSK ends after line 1, before line 2 (Lwl)");
}

}

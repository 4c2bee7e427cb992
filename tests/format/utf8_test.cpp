#include "format/utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(NameAsUtf8, KeepsUtf8AndReadsOtherBytesAsTheTurkishCodePage)
{
    std::string encoding;
    EXPECT_EQ(NameAsUtf8("Gemi \xc3\xa7\xc4\xb1", &encoding), "Gemi \xc3\xa7\xc4\xb1");
    EXPECT_EQ(encoding, "UTF-8");
    // "Gemi şığ" in Windows-1254: 0xFE is ş, 0xFD ı, 0xF0 ğ; 0x81 is undefined there.
    EXPECT_EQ(NameAsUtf8("Gemi \xfe\xfd\xf0 \x81", &encoding), "Gemi \xc5\x9f\xc4\xb1\xc4\x9f \xef\xbf\xbd");
    EXPECT_EQ(encoding, "Windows-1254");
    // An overlong form is not UTF-8.
    NameAsUtf8("\xc0\xaf", &encoding);
    EXPECT_EQ(encoding, "Windows-1254");
}

}

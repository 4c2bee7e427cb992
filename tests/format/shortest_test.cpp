#include "format/shortest.h"

#include <gtest/gtest.h>

#include <charconv>
#include <random>
#include <string>

namespace {

// What the standard library writes for the double the text reads as.
std::string Expected(const std::string& text)
{
    double value = 0;
    std::string_view digits = text.front() == '+' ? std::string_view(text).substr(1) : std::string_view(text);
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string Of(const std::string& text)
{
    double value = 0;
    std::string_view digits = text.front() == '+' ? std::string_view(text).substr(1) : std::string_view(text);
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    std::string out;
    AppendShortestOf(out, text, value);
    return out;
}

TEST(AppendShortestOf, WritesWhatToCharsWritesForTheSameDouble)
{
    const char* edges[] = {
        "100",
        "100.0",
        "+07.50",
        "-0.5",
        "0.6",
        "15",
        "1",
        "10",
        "100000",
        "99999",
        "1000000", // 1e+06 is shorter
        "0.001",
        "0.0001",
        "0.00012",
        "-0.0001",
        "12345.6789",
        "123456789012345",
        "1234567890123456", // 16 digits
        "0.30000000000000004",
        "1e5",
        "1.5E-3",
        "0",
        "-0",
        "0.000",
        ".5",
        "5.",
        "100000000000000000000",
        "0.000000000000000000001",
    };
    for (const char* text : edges)
        EXPECT_EQ(Of(text), Expected(text)) << text;

    // Decimals of 1 to 17 digits with the point anywhere among them or far to either side.
    std::mt19937_64 random(11);
    for (int i = 0; i < 200000; ++i) {
        int count = 1 + static_cast<int>(random() % 17);
        std::string digits;
        for (int k = 0; k < count; ++k)
            digits += static_cast<char>('0' + random() % 10);
        int zeros = static_cast<int>(random() % 25);
        int at = static_cast<int>(random() % (count + 1));
        std::string text = random() % 3 == 0 ? std::string(zeros, '0') + digits : digits + std::string(zeros, '0');
        text.insert(text.begin() + at, '.');
        if (random() % 4 == 0)
            text.insert(text.begin(), random() % 2 ? '-' : '+');
        ASSERT_EQ(Of(text), Expected(text)) << text;
    }
}

}

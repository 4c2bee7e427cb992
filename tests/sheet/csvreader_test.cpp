#include "helpers.h"
#include "sheet/csvreader.h"

namespace {

// Every record as its row number and its fields joined by "|".
std::vector<std::string> RecordsOf(const std::string& bytes, std::size_t pieceSize)
{
    std::vector<std::string> records;
    CsvReader reader("s.csv", [&](const CsvRecord& record) {
        std::string text = std::to_string(record.Row()) + ":";
        for (std::size_t i = 0; i < record.Size(); ++i)
            text += (i > 0 ? "|" : "") + std::string(record[i]);
        records.push_back(text);
    });
    for (std::size_t at = 0; at < bytes.size(); at += pieceSize)
        reader.Read(std::string_view(bytes).substr(at, pieceSize));
    reader.Finish();
    return records;
}

TEST(CsvReader, ReadsQuotedFieldsLineEndsAndRowsAsASpreadsheetNumbersThem)
{
    struct Case {
        int line;
        std::string bytes;
        std::vector<std::string> records;
    };
    const Case cases[] = {
        { __LINE__, "a,b\r\nc,d\r\n", { "1:a|b", "2:c|d" } },
        { __LINE__, "a,b\nc,d", { "1:a|b", "2:c|d" } }, // the last line end is optional
        { __LINE__, "a,b\rc,d\r", { "1:a|b", "2:c|d" } },
        { __LINE__, "\"x, \"\"y\"\"\",\"\"\n", { "1:x, \"y\"|" } }, // commas and doubled quotes; an empty quoted field
        { __LINE__, "\"two\r\nlines\",b\nc\n", { "1:two\r\nlines|b", "2:c" } }, // a line break in a field keeps its row
        { __LINE__, "a\r\n\r\nb\n\nc", { "1:a", "2:", "3:b", "4:", "5:c" } }, // blank lines are rows
        { __LINE__, " a ,\tb\t,\" c \"\n", { "1:a|b| c " } }, // spaces count only inside quotes
        { __LINE__, "a,,\n", { "1:a||" } },
        { __LINE__, "\xEF\xBB\xBFname\n", { "1:name" } }, // a byte-order mark is passed over
        { __LINE__,
          "\xEF\xBB"
          "x\n",
          { "1:\xEF\xBBx" } }, // the start of one is not
        { __LINE__, "", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Whole, and a byte at a time, so that every boundary (inside CR LF, a doubled quote, the mark)
        // falls between two pieces.
        EXPECT_EQ(RecordsOf(c.bytes, 65536), c.records);
        EXPECT_EQ(RecordsOf(c.bytes, 1), c.records);
    }
}

TEST(CsvReader, RefusesAStrayQuoteNamingItsRow)
{
    struct Case {
        int line;
        std::string bytes;
        int row;
    };
    const Case cases[] = {
        { __LINE__, "a\nb\"c\n", 2 }, // a quote inside a field that does not start with one
        { __LINE__, "a\n\n\"b\"c\n", 3 }, // something after a closing quote
        { __LINE__, "a\n\"b\nc,d\n", 2 }, // a quote never closed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string failure = FailureOf([&] { RecordsOf(c.bytes, 65536); });
        EXPECT_EQ(failure.rfind("s.csv row " + std::to_string(c.row) + ": a double quote", 0), 0u) << failure;
    }
}

TEST(CsvReader, StopsAtAFieldBeyondOneMebibyteAndPassesOnWhatTakeThrows)
{
    std::string endless = "a\n\"" + std::string(2 << 20, 'x');
    EXPECT_EQ(FailureOf([&] { RecordsOf(endless, 65536); }),
              "s.csv row 2: a field runs on for more than 1 MiB; a quote that opens a field and is never closed?");

    int taken = 0;
    CsvReader reader("s.csv", [&](const CsvRecord&) {
        if (++taken == 2)
            throw RunFailure("stop");
    });
    EXPECT_EQ(FailureOf([&] { reader.Read("a\nb\nc\nd\n"); }), "stop");
    EXPECT_EQ(taken, 2);
}

}

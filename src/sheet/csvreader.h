#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct csv_parser;

// One record of a CSV file: its fields, with enclosing quotes taken off and doubled quotes made single,
// and its row as a spreadsheet numbers it: the first record is row 1, a blank line is a row of its
// own, and line breaks inside a quoted field belong to the field's row. Valid only during the call
// that hands it over.
class CsvRecord {
public:
    int Row() const { return row_; }
    std::size_t Size() const { return ends_.size(); }
    std::string_view operator[](std::size_t i) const
    {
        std::size_t begin = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(bytes_).substr(begin, ends_[i] - begin);
    }

private:
    friend class CsvReader;
    int row_ = 0;
    std::string bytes_;
    std::vector<std::size_t> ends_;
};

// Reads CSV as RFC 4180 lays it out: fields separated by commas; a field in double quotes may hold
// commas, line breaks and doubled quotes; records end in CR LF, LF or CR, the last one's end optional.
// A UTF-8 byte-order mark at the very start is passed over, and spaces and tabs around a field that is
// not quoted are dropped. The bytes come in pieces of any size, and memory stays the same however
// many records the file holds: each record goes to take as soon as it is complete, a blank line as a
// record of no fields. source names the file in messages.
class CsvReader {
public:
    CsvReader(std::string source, std::function<void(const CsvRecord&)> take);
    ~CsvReader();
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;

    // Reads the next piece of the file. Throws RunFailure naming the source and the row for a double
    // quote where RFC 4180 allows none (inside a field that does not start with one, or after a
    // closing quote) and for a field longer than 1 MiB, and passes on whatever take throws; no
    // record is taken after that.
    void Read(std::string_view piece);
    // Ends the file and takes its last record when no line break ended it. Throws RunFailure for a
    // quoted field that is never closed.
    void Finish();

private:
    static void OnField(void* text, std::size_t size, void* reader);
    static void OnEnd(int terminator, void* reader);
    void Parse(std::string_view bytes);
    [[noreturn]] void Fail(int error) const;

    std::string source_;
    std::function<void(const CsvRecord&)> take_;
    std::unique_ptr<csv_parser> parser_;
    CsvRecord record_;
    int lastEnd_ = 0;
    std::size_t bomMatched_ = 0;
    bool bomDecided_ = false;
    std::exception_ptr failure_;
};

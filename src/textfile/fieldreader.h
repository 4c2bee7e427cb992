#pragma once

#include <string>
#include <string_view>
#include <vector>

// One field as read from a text file: its characters (without enclosing quotes) and the line it
// stood on, counted from 1, so that a later failure can point at it.
struct Field {
    std::string text;
    int line = 0;
};

// Reads a text file's lines and comma-separated fields in order, the way the task file is laid out.
// Lines may end in CR LF, LF or CR alone; they are split off one at a time as the reading reaches
// them, so whatever follows the last line read is never looked at. Reading past the end of the file
// throws RunFailure naming the file and what was being read.
class FieldReader {
public:
    FieldReader(std::string bytes, std::string fileName);
    // The current line is a view into the reader's own bytes, which a copy or a move would leave behind.
    FieldReader(const FieldReader&) = delete;
    FieldReader& operator=(const FieldReader&) = delete;

    // Takes everything from the current position up to and including the next line end; after a
    // field that ended at the end of its line, that is the whole of the following line.
    void SkipLine(std::string_view what);

    // Takes the next field and the comma or line end that ends it. Spaces and tabs before the field
    // are skipped. A quoted field runs to its closing quote or to the end of its line, whichever
    // comes first, and anything between the closing quote and the next comma or line end is ignored;
    // so no field ever holds a line break. An unquoted field runs to the next comma or line end and
    // loses its trailing spaces and tabs.
    Field ReadField(std::string_view what);

    // Whether the last field ended at the end of its line, so that the next read starts a new line.
    bool AtLineStart() const { return column_ == 0; }

    // The fields that stand on the current line after the last one read, as ReadField would take
    // them; none when the last field ended its line.
    std::vector<std::string> RestOfLine() const;

private:
    void RequireLine(std::string_view what);

    std::string bytes_;
    std::string fileName_;
    std::size_t nextLineStart_ = 0; // where the line after the current one starts in bytes_
    std::string_view line_;         // the current line, without its line end
    int lineNumber_ = 0;            // the current line's number from 1; 0 before the first
    bool lineLoaded_ = false;       // whether line_ holds the line that reading continues on
    std::size_t column_ = 0;
};

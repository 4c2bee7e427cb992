#include "textfile/fieldreader.h"

#include "failure.h"

namespace {

std::vector<std::string> SplitLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        lines.emplace_back(bytes.substr(start, i - start));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines.emplace_back(bytes.substr(start));
    return lines;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

}

FieldReader::FieldReader(std::string_view bytes, std::string fileName)
    : lines_(SplitLines(bytes))
    , fileName_(std::move(fileName))
{
}

void FieldReader::RequireMore(std::string_view what) const
{
    if (line_ < lines_.size())
        return;
    throw RunFailure(fileName_ + " ends after line " + std::to_string(lines_.size()) + ", before line "
                     + std::to_string(line_ + 1) + " (" + std::string(what) + ")");
}

void FieldReader::SkipLine(std::string_view what)
{
    RequireMore(what);
    ++line_;
    column_ = 0;
}

Field FieldReader::ReadField(std::string_view what)
{
    RequireMore(what);
    const std::string& text = lines_[line_];
    Field field { {}, static_cast<int>(line_ + 1) };

    std::size_t pos = column_;
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;

    std::size_t end;
    if (pos < text.size() && text[pos] == '"') {
        std::size_t close = text.find('"', pos + 1);
        field.text = text.substr(pos + 1, close == std::string::npos ? std::string::npos : close - pos - 1);
        end = close == std::string::npos ? text.size() : text.find(',', close + 1);
    } else {
        end = text.find(',', pos);
        field.text = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        while (!field.text.empty() && IsBlank(field.text.back()))
            field.text.pop_back();
    }

    if (end == std::string::npos || end >= text.size()) {
        ++line_;
        column_ = 0;
    } else {
        column_ = end + 1;
    }
    return field;
}

std::vector<std::string> FieldReader::RestOfLine() const
{
    FieldReader rest(*this);
    std::vector<std::string> fields;
    std::size_t line = line_;
    while (!rest.AtLineStart() && rest.line_ == line)
        fields.push_back(rest.ReadField("").text);
    return fields;
}

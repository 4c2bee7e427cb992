#include "task/task.h"

#include "failure.h"
#include "format/shown.h"
#include "textfile/fieldreader.h"
#include "textfile/textfile.h"

#include <cctype>
#include <charconv>

std::string TaskValue::Where() const
{
    return file + " line " + std::to_string(line);
}

double TaskValue::Number() const
{
    if (kind != Kind::Text)
        return number;
    std::string where = Where() + ": " + name;
    if (ReadsAsNumber(text))
        throw RunFailure(where + " is " + ShownValue(text) + ", beyond the range of numbers");
    throw RunFailure(where + " is \"" + ShownValue(text) + "\", not a number");
}

OutputLanguage LanguageOf(const TaskRecord& task)
{
    if (task.language.Holds(1))
        return OutputLanguage::Turkish;
    if (task.language.Holds(2))
        return OutputLanguage::English;
    return OutputLanguage::Neither;
}

bool ReadsAsNumber(std::string_view text)
{
    std::size_t i = 0;
    auto digitsFrom = [&](std::size_t start) {
        std::size_t at = start;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
            ++at;
        return at - start;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t integerDigits = digitsFrom(i);
    i += integerDigits;
    std::size_t fractionDigits = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        fractionDigits = digitsFrom(i);
        i += fractionDigits;
    }
    if (integerDigits == 0 && fractionDigits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        std::size_t exponentDigits = digitsFrom(i);
        if (exponentDigits == 0)
            return false;
        i += exponentDigits;
    }
    return i == text.size();
}

std::string DesignNameProblem(std::string_view name)
{
    if (name.size() > designNameLimit)
        return "is " + std::to_string(name.size()) + " bytes long; it may be at most "
            + std::to_string(designNameLimit);
    for (std::size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        std::string_view rest = name.substr(i);
        std::size_t length = (c < 0x20 && c != '\t') || c == 0x7F                        ? 1
            : rest.substr(0, 2) == "\xc2\x85"                                            ? 2
            : rest.substr(0, 3) == "\xe2\x80\xa8" || rest.substr(0, 3) == "\xe2\x80\xa9" ? 3
                                                                                         : 0;
        if (length > 0)
            return "holds the control character " + EscapedText(rest.substr(0, length)) + " at byte "
                + std::to_string(i + 1) + ", which would end the CAD script's text line; remove it";
    }
    return "";
}

TaskValue TaskValueOf(std::string_view text, std::string name, int line, std::string file)
{
    TaskValue value;
    value.text = std::string(text);
    value.name = std::move(name);
    value.file = std::move(file);
    value.line = line;
    if (text.empty())
        return value;
    if (!ReadsAsNumber(text)) {
        value.kind = TaskValue::Kind::Text;
        return value;
    }
    // from_chars takes no plus sign.
    std::string_view digits = text.front() == '+' ? text.substr(1) : text;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value.number);
    // A number beyond the range of a double (1e999, 1e-999) stays text: it cannot be calculated with.
    value.kind = error == std::errc() ? TaskValue::Kind::Number : TaskValue::Kind::Text;
    return value;
}

TaskRecord ReadTaskFile(const std::filesystem::path& path)
{
    std::string file = EscapedText(path.string());
    FieldReader reader(ReadFileBytes(path, taskFileLimit), file);
    TaskRecord task;
    for (int i = 0; i < 16; ++i)
        reader.SkipLine("free text");
    Field name = reader.ReadField("the design name");
    if (std::string problem = DesignNameProblem(name.text); !problem.empty())
        throw RunFailure(file + " line " + std::to_string(name.line) + ": the design name " + problem);
    task.designName = std::move(name.text);
    task.nameCut = !reader.AtLineStart();
    reader.SkipLine("free text");
    auto readValue = [&](const char* name) {
        Field field = reader.ReadField(name);
        return TaskValueOf(field.text, name, field.line, file);
    };
    task.Lwl = readValue("Lwl");
    task.Cp = readValue("Cp");
    task.Vs = readValue("Vs");
    task.extraFields = static_cast<int>(reader.RestOfLine().size());
    reader.SkipLine("free text");
    task.language = readValue("the language code");
    return task;
}

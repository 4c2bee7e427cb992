#include "task/task.h"

#include "failure.h"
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
        throw RunFailure(where + " is " + text + ", beyond the range of numbers");
    throw RunFailure(where + " is \"" + text + "\", not a number");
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

std::optional<double> NumberOf(std::string_view text)
{
    if (!ReadsAsNumber(text))
        return std::nullopt;
    // from_chars takes no plus sign.
    std::string_view digits = text.front() == '+' ? text.substr(1) : text;
    double number = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc())
        return std::nullopt;
    return number;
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
    // A number beyond the range of a double stays text, as anything else that is not a number.
    std::optional<double> number = NumberOf(text);
    value.kind = number ? TaskValue::Kind::Number : TaskValue::Kind::Text;
    value.number = number.value_or(0);
    return value;
}

TaskRecord ReadTaskFile(const std::filesystem::path& path)
{
    std::string file = path.string();
    FieldReader reader(ReadFileBytes(path), file);
    TaskRecord task;
    for (int i = 0; i < 16; ++i)
        reader.SkipLine("free text");
    task.designName = reader.ReadField("the design name").text;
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

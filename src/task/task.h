#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* taskFileName = "Humpzone.TSK";

// A task file is a few hundred bytes; one beyond this is refused unread.
inline constexpr std::size_t taskFileLimit = 1 << 20;

// The longest design name a task may give, in bytes.
inline constexpr std::size_t designNameLimit = 1000;

// One value field of the task file as it was read: a number, an empty field (0 in arithmetic), or
// any other text, which is kept until a calculation asks for it as a number. file and line say where
// it stood, for the messages that point at it.
struct TaskValue {
    enum class Kind { Empty, Number, Text };

    Kind kind = Kind::Empty;
    double number = 0;
    std::string text;
    std::string name;
    std::string file = taskFileName;
    int line = 0;

    // The value for arithmetic: the number, or 0 for an empty field. Throws RunFailure naming the
    // task file, the line, the field and its text when the field holds text.
    double Number() const;

    // Whether the field holds exactly this number; text and empty fields hold no number.
    bool Holds(double value) const { return kind == Kind::Number && number == value; }

    // Why the field cannot be used as a number ("Cp is \"0,6\", not a number"), or an empty text.
    std::string Problem() const;

    // "Humpzone.TSK line 19", for messages about this field.
    std::string Where() const;
};

// The design as the task file gives it. Lwl in metres, Cp dimensionless, Vs in knots; language is
// the output language code, 1 Turkish and 2 English, any other value selecting neither.
struct TaskRecord {
    std::string designName;
    TaskValue Lwl;
    TaskValue Cp;
    TaskValue Vs;
    TaskValue language;

    // Signs that the lines were not read as their writer meant. nameCut: an unquoted comma cut the
    // design name, and the later reads start one line early. extraFields counts the fields after Vs
    // on its line, which are passed over (a decimal comma makes one).
    bool nameCut = false;
    int extraFields = 0;
};

enum class OutputLanguage { Turkish, English, Neither };

OutputLanguage LanguageOf(const TaskRecord& task);

// Whether a field's text reads as a number: an optional sign, digits with an optional point and
// further digits or a point and digits, and an optional exponent. Anything else ("inf", "0x1p3",
// "0,6") is text.
bool ReadsAsNumber(std::string_view text);

// Why a design name cannot be used, or an empty text when it can: a name longer than 1000 bytes, or
// one holding a control character other than TAB (C0, DEL, or the UTF-8 forms of the C1 controls, NEL
// among them, U+2028 and U+2029), which would end the CAD program's text command and run the rest of
// the name as commands, or drive the terminal the verdict is printed on. Every other byte is kept as
// it is.
std::string DesignNameProblem(std::string_view name);

// The number a field's text reads as: nothing when it does not read as a number (ReadsAsNumber) or
// lies beyond the range of a double (1e999, 1e-999), which cannot be calculated with.
std::optional<double> NumberOf(std::string_view text);

// The value of one field read into a number field of the task file.
TaskValue TaskValueOf(std::string_view text, std::string name, int line, std::string file = taskFileName);

// Reads a task file's bytes as ReadTaskFile does; messages name the file as file.
TaskRecord ReadTaskBytes(std::string bytes, const std::string& file);

// Reads the task file at path: the design name from line 17, Lwl, Cp and Vs from line 19 and the
// language code from line 21, the other lines being free text; nothing after line 21 is looked at.
// Messages name the file as path spells it. Throws RunFailure when the file cannot be read, is not a
// regular file or holds more than 1 MiB, ends before the language code, or gives a design name
// that DesignNameProblem refuses.
TaskRecord ReadTaskFile(const std::filesystem::path& path);

// A task's values as a person enters them: the design name, and Lwl, Cp, Vs and the language code as
// the texts of numbers with a decimal point (or empty).
struct TaskEntry {
    std::string name;
    std::string Lwl;
    std::string Cp;
    std::string Vs;
    std::string language;
};

// A task file that ReadTaskBytes reads back to the entry's values: the lines of templateBytes (an
// opened task file, or the example) with line 17 the design name, in double quotes when it holds a
// comma or begins or ends with a space, line 19 "Lwl, Cp, Vs" and line 21 the language code. Every
// other line and every line end stays as it was; a template shorter than 21 lines is filled with empty
// lines. Throws RunFailure when the name cannot be written so or a value is not a number.
std::string TaskFileText(std::string_view templateBytes, const TaskEntry& entry);

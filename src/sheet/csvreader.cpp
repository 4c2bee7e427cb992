#include "sheet/csvreader.h"

#include "failure.h"

#include <csv.h>

#include <cstdlib>

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// No design sheet has a field this long; a quote that opens a field and is never closed would
// otherwise take the rest of the file into memory.
constexpr std::size_t fieldLimit = std::size_t { 1 } << 20;

void* CappedRealloc(void* buffer, std::size_t size)
{
    return size > fieldLimit + 1024 ? nullptr : std::realloc(buffer, size);
}

}

CsvReader::CsvReader(std::string source, std::function<void(const CsvRecord&)> take)
    : source_(std::move(source))
    , take_(std::move(take))
    , parser_(std::make_unique<csv_parser>())
{
    // Strict: a stray quote is an error, not a guess that might join the rest of the file into one
    // field. Every line end is reported, so that blank lines keep the rows numbered as a spreadsheet
    // shows them.
    if (csv_init(parser_.get(), CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL) != 0)
        throw RunFailure("cannot read " + source_ + ": out of memory");
    csv_set_realloc_func(parser_.get(), CappedRealloc);
}

CsvReader::~CsvReader()
{
    csv_free(parser_.get());
}

void CsvReader::OnField(void* text, std::size_t size, void* data)
{
    auto& reader = *static_cast<CsvReader*>(data);
    CsvRecord& record = reader.record_;
    if (reader.failure_)
        return;
    // A row of a million short fields is as far from a design sheet as one long field, and would hold
    // as much memory; it ends the reading here.
    if (record.bytes_.size() + size + record.ends_.size() * sizeof(std::size_t) > fieldLimit) {
        reader.failure_ = std::make_exception_ptr(
            RunFailure(reader.source_ + " row " + std::to_string(record.row_ + 1) + ": the row holds more than 1 MiB"));
        record.bytes_.clear();
        record.ends_.clear();
        return;
    }
    record.bytes_.append(static_cast<const char*>(text), size);
    record.ends_.push_back(record.bytes_.size());
}

void CsvReader::OnEnd(int terminator, void* data)
{
    auto& reader = *static_cast<CsvReader*>(data);
    CsvRecord& record = reader.record_;
    // The parser reports CR and LF apart; an LF right after a CR that ended a line ends the same line.
    bool secondHalf = terminator == CSV_LF && reader.lastEnd_ == CSV_CR && record.ends_.empty();
    reader.lastEnd_ = secondHalf ? 0 : terminator;
    if (secondHalf)
        return;
    ++record.row_;
    // No exception may cross the parser, which is C: the first one waits until it has returned.
    if (!reader.failure_) {
        try {
            reader.take_(record);
        } catch (...) {
            reader.failure_ = std::current_exception();
        }
    }
    record.bytes_.clear();
    record.ends_.clear();
}

void CsvReader::Fail(int error) const
{
    std::string where = source_ + " row " + std::to_string(record_.row_ + 1) + ": ";
    if (error == CSV_EPARSE)
        throw RunFailure(where
                         + "a double quote inside a field that does not start with one, after a closing quote, or "
                           "never closed; put the field in double quotes and double every quote inside it");
    throw RunFailure(where + "a field runs on for more than 1 MiB; a quote that opens a field and is never closed?");
}

void CsvReader::Parse(std::string_view bytes)
{
    std::size_t done = csv_parse(parser_.get(), bytes.data(), bytes.size(), OnField, OnEnd, this);
    if (failure_)
        std::rethrow_exception(failure_);
    if (done < bytes.size())
        Fail(csv_error(parser_.get()));
}

void CsvReader::Read(std::string_view piece)
{
    while (!bomDecided_ && !piece.empty()) {
        if (piece.front() == byteOrderMark[bomMatched_]) {
            piece.remove_prefix(1);
            bomDecided_ = ++bomMatched_ == byteOrderMark.size();
        } else {
            bomDecided_ = true;
            Parse(byteOrderMark.substr(0, bomMatched_));
        }
    }
    if (!piece.empty())
        Parse(piece);
}

void CsvReader::Finish()
{
    if (!bomDecided_) {
        bomDecided_ = true;
        Parse(byteOrderMark.substr(0, bomMatched_));
    }
    int result = csv_fini(parser_.get(), OnField, OnEnd, this);
    if (failure_)
        std::rethrow_exception(failure_);
    if (result != 0)
        Fail(csv_error(parser_.get()));
}

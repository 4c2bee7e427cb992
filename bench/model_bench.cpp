#include "format/field.h"
#include "model/regiontable.h"

#include <benchmark/benchmark.h>

namespace {

void BuildTable(benchmark::State& state)
{
    double Cp = 0.6;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Cp);
        benchmark::DoNotOptimize(BuildRegionTable(Cp));
    }
}
BENCHMARK(BuildTable);

void FormatOneField(benchmark::State& state)
{
    double value = 0.8281304245105358;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(FormatField(value, 2, 3));
    }
}
BENCHMARK(FormatOneField);

// One table and every number its three report tables print: six rows of six fields and a last line
// of two, three times over.
void TableAndItsFields(benchmark::State& state)
{
    double Cp = 0.6;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Cp);
        RegionTable table = BuildRegionTable(Cp);
        for (int conversion = 0; conversion < 3; ++conversion) {
            for (int k = 1; k <= table.bandCount; ++k) {
                benchmark::DoNotOptimize(FormatField(table.bandMiddle[k], 2, 3));
                benchmark::DoNotOptimize(FormatField(table.bandLower[k], 2, 3));
                benchmark::DoNotOptimize(FormatField(table.bandUpper[k], 2, 3));
                benchmark::DoNotOptimize(FormatField(table.gapMiddle[k], 2, 3));
                benchmark::DoNotOptimize(FormatField(table.bandUpper[k - 1], 2, 3));
                benchmark::DoNotOptimize(FormatField(table.bandLower[k], 2, 3));
            }
            benchmark::DoNotOptimize(FormatField(table.gapMiddle[6], 2, 3));
            benchmark::DoNotOptimize(FormatField(table.bandUpper[6], 2, 3));
        }
    }
    state.SetItemsProcessed(state.iterations() * 3 * (6 * 6 + 2));
}
BENCHMARK(TableAndItsFields);

}

// The table form wizard on an SQLite table of 200 fields: the Fields page filled, all fields
// put into the label grid, and Generate writing the unit and building the form file. Each is
// reported as a share of its goal (a second for Generate, a tenth of a second for a page, so
// the wizard stays responsive); below 1 meets it.
#include "form_file/form_file_writer.h"
#include "generators/table_form_generate.h"
#include "generators/table_form_wizard.h"
#include "platform/database.h"

#include <QApplication>
#include <QListWidget>

#include "support/bench_support.h"
#include "support/scratch_directory.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
namespace bench = oriel::bench;

// The directory is made on the first call. Shop() makes that call while building its own static
// session, so the directory is complete first and, statics being destroyed in reverse order,
// outlives the session at exit.
fs::path BenchDirectory() {
    static const bench::ScratchDirectory dir("tableform-bench");
    return dir.Path();
}

// SHOP with WIDE200: 200 fields of the kinds the wizard shows, one record.
oriel::TSession& Shop() {
    // The initializer runs once, on the first call, so both benchmarks share one session and table
    // creation falls outside the intervals they time.
    static oriel::TSession session = [] {
        const fs::path file = BenchDirectory() / "shop.db";
        const char* const kinds[] = {"VARCHAR(40)", "INTEGER", "REAL", "BOOLEAN", "DATE", "MEMO"};
        std::string sql = "CREATE TABLE WIDE200 (";
        // The six kinds repeat in turn: FIELD0 is VARCHAR(40), FIELD6 is again, and FIELD199 is
        // INTEGER (199 % 6 = 1).
        for (int i = 0; i < 200; ++i)
            sql += (i ? ", FIELD" : "FIELD") + std::to_string(i) + " " + kinds[i % 6];
        sql += ");";
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        oriel::TSession shop((BenchDirectory() / "IDAPI.INI").string());
        shop.AddConnection("SHOP", oriel::ShortString(file.string()));
        return shop;
    }();
    return session;
}

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Drives the wizard by calling its click handlers directly, with no event loop. Every pass builds
// a new wizard, and each list's row is selected before the Next call that follows it. The counters
// hold just the two timed spans, while the benchmark's own time covers the whole pass.
void WizardPagesOf200Fields(benchmark::State& state) {
    double fields = 0, grid = 0;
    for (auto _ : state) {
        oriel::TLumenOrielForm wizard(Shop());
        wizard.DatabaseList->setCurrentRow(0);
        wizard.BitBtnNext1Click();
        wizard.TableList->setCurrentRow(0);
        auto start = std::chrono::steady_clock::now();
        wizard.BitBtnNext2Click();
        fields += Seconds(start);
        // The clock restarts here, so the second span holds both putting all fields across and
        // moving on from the page.
        start = std::chrono::steady_clock::now();
        wizard.AllBitBtnClick();
        wizard.BitBtnNext3Click();
        grid += Seconds(start);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["fields_page_ms"] = 1000 * fields / n;
    state.counters["viewers_page_ms"] = 1000 * grid / n;
    // The slower of the two averages counts: 40 ms and 60 ms give 0.06 / 0.1 = 0.6.
    state.counters["share_of_goal"] = std::max(fields, grid) / n / 0.1;
}
BENCHMARK(WizardPagesOf200Fields)->Unit(benchmark::kMillisecond)->Iterations(5);

void GenerateOf200Fields(benchmark::State& state) {
    // The definitions and choices are prepared once, ahead of the loop, so reading the table's
    // fields here is not timed.
    const std::vector<oriel::TFieldDef> defs = Shop().FieldDefs("SHOP", "WIDE200");
    oriel::TableFormChoices choices{"SHOP", "WIDE200", (BenchDirectory() / "Unit1").string(), {}};
    for (std::size_t i = 0; i < defs.size(); ++i)
        choices.fields.push_back({static_cast<int>(i), defs[i].Name,
                                  oriel::FieldClassName(defs[i].DataType), defs[i].Name});
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        oriel::GenerateTableForm(choices, Shop());
        oriel::WriteFormFile((BenchDirectory() / "UNIT1.DFM").string(),
                             oriel::ResultForm->Description());
        // Dropping the form keeps it from carrying over into the next pass; its destruction is
        // part of the measured time.
        oriel::ResultForm.reset();
        total += Seconds(start);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["generate_ms"] = 1000 * total / n;
    state.counters["share_of_goal"] = total / n / 1.0;
}
BENCHMARK(GenerateOf200Fields)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    // The final 0 keeps a platform already set in the environment. This must precede QApplication,
    // which picks its platform plugin when constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Widgets need a live QApplication, so it is built before the benchmarks run.
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

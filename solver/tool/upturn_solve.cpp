// upturn-solve: solves numbered deals in bulk, one deal per thread, and reports per rule set
// the share won, lost and unknown with the median and 99th-percentile time per deal.
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "solver/deal_number.h"
#include "solver/solver.h"

namespace {

struct Options {
  std::uint64_t first = 1;
  std::uint64_t deals = 1000;
  std::vector<std::string> rules{"draw3"};
  double seconds = 1.0;
  std::uint64_t nodes = 0;
  std::size_t memoryMiB = 256;
  unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  bool line = false;
  bool wallClock = false;
  bool progress = isatty(STDERR_FILENO) != 0;
  std::string perDeal;                   // file for one line per deal and rule set
  std::vector<solver::DealNumber> list;  // deals to solve in place of first..first+deals-1

  solver::DealNumber DealAt(std::uint64_t i) const {
    return list.empty() ? static_cast<solver::DealNumber>(first + i) : list[i];
  }
};

const char kUsage[] =
    "usage: upturn-solve [options]\n"
    "  --first N       first deal number (default 1)\n"
    "  --deals N       how many consecutive deals (default 1000)\n"
    "  --deal N        just deal N (same as --first N --deals 1 --line)\n"
    "  --deal-list FILE  the deals whose numbers begin the lines of FILE, in its order\n"
    "  --rules LIST    comma-separated: draw1, draw3, draw1-vegas, draw3-vegas, all\n"
    "                  (default draw3; vegas = one pass in draw one, three in draw three)\n"
    "  --seconds S     time budget per deal (default 1; 0 = none)\n"
    "  --nodes N       node budget per deal (default none)\n"
    "  --memory MIB    memory cap per solve (default 256)\n"
    "  --threads N     deals solved at once (default: every core)\n"
    "  --line          print each won deal's winning line\n"
    "  --wall-clock    time on the wall (default: each solve's own processor time, so\n"
    "                  that a busy machine does not change the answers)\n"
    "  --per-deal FILE write one line per deal: number, rules, verdict, ms, nodes and, for\n"
    "                  unknown, the budget that ran out (time, positions, memory; else none)\n"
    "  --progress / --no-progress   progress bar on standard error\n";

bool ParseUnsigned(const char* text, std::uint64_t& out, std::uint64_t max) {
  char* end = nullptr;
  errno = 0;
  if (!text || !*text || *text == '-') return false;
  const unsigned long long value = std::strtoull(text, &end, 10);
  if (errno != 0 || *end != '\0' || value > max) return false;
  out = value;
  return true;
}

// The first word of each non-empty line is a deal number, so a per-deal file reads as a list.
bool ReadDealList(const char* path, std::vector<solver::DealNumber>& out) {
  if (!path) return false;
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "upturn-solve: cannot read %s: %s\n", path, std::strerror(errno));
    return false;
  }
  out.clear();
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    std::istringstream words(line);
    std::string word;
    if (!(words >> word)) continue;
    std::uint64_t number = 0;
    if (!ParseUnsigned(word.c_str(), number, UINT32_MAX)) {
      std::fprintf(stderr, "upturn-solve: %s:%d: not a deal number: %s\n", path, lineNumber,
                   word.c_str());
      return false;
    }
    out.push_back(static_cast<solver::DealNumber>(number));
  }
  return !out.empty();
}

bool ParseSeconds(const char* text, double& out) {
  char* end = nullptr;
  if (!text || !*text) return false;
  out = std::strtod(text, &end);
  return *end == '\0' && std::isfinite(out) && out >= 0;
}

std::vector<std::string> SplitRules(const std::string& list) {
  std::vector<std::string> names;
  std::stringstream in(list);
  for (std::string name; std::getline(in, name, ',');) {
    if (name == "all") {
      for (const char* each : {"draw1", "draw3", "draw1-vegas", "draw3-vegas"})
        names.push_back(each);
    } else {
      names.push_back(name);
    }
  }
  return names;
}

bool RulesFromName(const std::string& name, solver::Rules& rules) {
  if (name == "draw1")
    rules = solver::StandardRules(1);
  else if (name == "draw3")
    rules = solver::StandardRules(3);
  else if (name == "draw1-vegas")
    rules = solver::VegasRules(1);
  else if (name == "draw3-vegas")
    rules = solver::VegasRules(3);
  else
    return false;
  return true;
}

int ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    auto bad = [&] {
      std::fprintf(stderr, "upturn-solve: bad or missing value for %s\n%s", arg.c_str(), kUsage);
      return 2;
    };
    std::uint64_t number = 0;
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "--first") {
      if (!ParseUnsigned(value, o.first, UINT32_MAX)) return bad();
      ++i;
    } else if (arg == "--deals") {
      if (!ParseUnsigned(value, o.deals, 100000000) || o.deals == 0) return bad();
      ++i;
    } else if (arg == "--deal") {
      if (!ParseUnsigned(value, o.first, UINT32_MAX)) return bad();
      o.deals = 1;
      o.line = true;
      ++i;
    } else if (arg == "--deal-list") {
      if (!ReadDealList(value, o.list)) return bad();
      ++i;
    } else if (arg == "--rules") {
      if (!value) return bad();
      o.rules = SplitRules(value);
      solver::Rules rules;
      for (const auto& name : o.rules)
        if (!RulesFromName(name, rules)) return bad();
      ++i;
    } else if (arg == "--seconds") {
      if (!ParseSeconds(value, o.seconds)) return bad();
      ++i;
    } else if (arg == "--nodes") {
      if (!ParseUnsigned(value, o.nodes, UINT64_MAX)) return bad();
      ++i;
    } else if (arg == "--memory") {
      if (!ParseUnsigned(value, number, 1 << 20) || number == 0) return bad();
      o.memoryMiB = number;
      ++i;
    } else if (arg == "--threads") {
      if (!ParseUnsigned(value, number, 4096) || number == 0) return bad();
      o.threads = static_cast<unsigned>(number);
      ++i;
    } else if (arg == "--line") {
      o.line = true;
    } else if (arg == "--wall-clock") {
      o.wallClock = true;
    } else if (arg == "--per-deal") {
      if (!value) return bad();
      o.perDeal = value;
      ++i;
    } else if (arg == "--progress") {
      o.progress = true;
    } else if (arg == "--no-progress") {
      o.progress = false;
    } else {
      std::fprintf(stderr, "upturn-solve: unknown option %s\n%s", arg.c_str(), kUsage);
      return 2;
    }
  }
  if (!o.list.empty()) o.deals = o.list.size();
  if (o.list.empty() && o.first + o.deals - 1 > UINT32_MAX) {
    std::fprintf(stderr, "upturn-solve: deal numbers end past %u\n", UINT32_MAX);
    return 2;
  }
  return -1;
}

struct Outcome {
  solver::Verdict verdict = solver::Verdict::Unknown;
  solver::Limit limit = solver::Limit::None;
  double ms = 0;
  std::uint64_t nodes = 0;
  std::size_t bytes = 0;
  std::vector<solver::Step> line;
};

class ProgressBar {
 public:
  ProgressBar(bool shown, std::uint64_t total) : shown_(shown), total_(total) {}
  void Advance() {
    const std::uint64_t done = ++done_;
    if (!shown_) return;
    const std::uint64_t width = 40;
    const std::uint64_t step = std::max<std::uint64_t>(1, total_ / 200);
    if (done % step != 0 && done != total_) return;
    std::lock_guard<std::mutex> lock(mutex_);
    const std::uint64_t filled = done * width / total_;
    std::fprintf(stderr, "\r[%s%s] %llu/%llu", std::string(filled, '#').c_str(),
                 std::string(width - filled, '.').c_str(), static_cast<unsigned long long>(done),
                 static_cast<unsigned long long>(total_));
    if (done == total_) std::fputc('\n', stderr);
    std::fflush(stderr);
  }

 private:
  bool shown_;
  std::uint64_t total_;
  std::atomic<std::uint64_t> done_{0};
  std::mutex mutex_;
};

double Percentile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t index = static_cast<std::size_t>(std::ceil(q * values.size())) - 1;
  return values[std::min(index, values.size() - 1)];
}

void Report(const std::string& name, const std::vector<Outcome>& outcomes, double wallSeconds) {
  std::uint64_t counts[4] = {};
  std::uint64_t limits[5] = {};  // the unknown answers, by the budget that ended them
  std::vector<double> ms;
  std::uint64_t nodes = 0;
  std::size_t peak = 0;
  for (const Outcome& o : outcomes) {
    ++counts[static_cast<int>(o.verdict)];
    if (o.verdict == solver::Verdict::Unknown) ++limits[static_cast<int>(o.limit)];
    ms.push_back(o.ms);
    nodes += o.nodes;
    peak = std::max(peak, o.bytes);
  }
  const double n = static_cast<double>(outcomes.size());
  const double won = counts[0] / n;
  const double margin = 1.96 * std::sqrt(won * (1 - won) / n);
  std::printf(
      "%-12s deals %6.0f  won %6.2f%% (+-%.2f)  lost %6.2f%%  unknown %5.2f%%  "
      "median %8.2f ms  p99 %8.2f ms  max %8.1f ms  mean nodes %9.0f  peak table "
      "%.1f MiB  wall %.1f s  unknown by time %llu, positions %llu, memory %llu\n",
      name.c_str(), n, 100 * won, 100 * margin, 100 * counts[1] / n, 100 * counts[2] / n,
      Percentile(ms, 0.5), Percentile(ms, 0.99), Percentile(ms, 1.0), nodes / n, peak / 1048576.0,
      wallSeconds, static_cast<unsigned long long>(limits[static_cast<int>(solver::Limit::Time)]),
      static_cast<unsigned long long>(limits[static_cast<int>(solver::Limit::Positions)]),
      static_cast<unsigned long long>(limits[static_cast<int>(solver::Limit::Memory)]));
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (const int status = ParseOptions(argc, argv, o); status >= 0) return status;
  std::FILE* perDeal = nullptr;
  if (!o.perDeal.empty() && !(perDeal = std::fopen(o.perDeal.c_str(), "w"))) {
    std::fprintf(stderr, "upturn-solve: cannot write %s: %s\n", o.perDeal.c_str(),
                 std::strerror(errno));
    return 1;
  }
  solver::Budget budget;
  budget.maxSeconds = o.seconds;
  budget.maxNodes = o.nodes;
  budget.processorTime = !o.wallClock;
  budget.maxBytes = o.memoryMiB << 20;

  for (const std::string& name : o.rules) {
    solver::Rules rules;
    RulesFromName(name, rules);
    std::vector<Outcome> outcomes(o.deals);
    std::atomic<std::uint64_t> next{0};
    ProgressBar bar(o.progress && o.deals > 1, o.deals);
    const auto wallStart = std::chrono::steady_clock::now();
    auto work = [&] {
      for (std::uint64_t i; (i = next++) < o.deals;) {
        const auto layout = solver::DealLayout(solver::DealOrder(o.DealAt(i)));
        const solver::Result r = solver::Solve(layout, rules, budget);
        outcomes[i] = {r.verdict, r.limit, r.seconds * 1000,
                       r.nodes,   r.bytes, o.line ? r.line : std::vector<solver::Step>{}};
        bar.Advance();
      }
    };
    std::vector<std::thread> pool;
    const unsigned threads = static_cast<unsigned>(std::min<std::uint64_t>(o.threads, o.deals));
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
    for (auto& t : pool) t.join();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    for (std::uint64_t i = 0; i < o.deals; ++i) {
      const Outcome& out = outcomes[i];
      if (perDeal)
        std::fprintf(perDeal, "%llu %s %s %.3f %llu %s\n",
                     static_cast<unsigned long long>(o.DealAt(i)), name.c_str(),
                     solver::VerdictName(out.verdict), out.ms,
                     static_cast<unsigned long long>(out.nodes), solver::LimitName(out.limit));
      if (o.line && out.verdict == solver::Verdict::Won) {
        std::printf("deal %llu %s won in %zu steps:", static_cast<unsigned long long>(o.DealAt(i)),
                    name.c_str(), out.line.size());
        for (const auto& step : out.line) std::printf(" %s;", solver::StepText(step).c_str());
        std::printf("\n");
      }
    }
    Report(name, outcomes, wall);
  }
  if (perDeal) std::fclose(perDeal);
  return 0;
}

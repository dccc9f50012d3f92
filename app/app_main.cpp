#include "app/app_main.h"

#include <exception>
#include <iostream>

#include "app/app_options.h"
#include "app/headless_app.h"
#include "app/windowed_app.h"

namespace app {

int Main(const std::vector<std::string>& args) {
  ParseResult parsed = ParseCommandLine(args);
  switch (parsed.action) {
    case ParseResult::Action::Help:
      std::cout << UsageText();
      return 0;
    case ParseResult::Action::Version:
      std::cout << "upturn " << UPTURN_VERSION << '\n';
      return 0;
    case ParseResult::Action::Fail:
      std::cerr << "upturn: " << parsed.error << "\nTry 'upturn --help' for the options.\n";
      return 2;
    case ParseResult::Action::Run:
      break;
  }
  try {
    if (parsed.options.headless) return RunHeadless(parsed.options, std::cin, std::cout);
    return RunWindowed(parsed.options);
  } catch (const std::exception& e) {
    std::cerr << "upturn: " << e.what() << '\n';
    return 1;
  }
}

}  // namespace app

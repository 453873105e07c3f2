// velorin-query: the window's entries, tables of the other writings of the code, and the way
// back from a code to its character, on the command line.
#include <string>
#include <vector>

#include "query_cli/run.h"

#ifdef _WIN32

// Windows hands the arguments over as UTF-16 already, whatever the console's code page.
int wmain(int argc, wchar_t** argv) {
  std::vector<std::u16string> arguments;
  for (int i = 1; i < argc; ++i) {
    const wchar_t* const argument = argv[i];
    arguments.emplace_back(argument, argument + std::char_traits<wchar_t>::length(argument));
  }
  return velorin::cli::run(arguments);
}

#else

#include <cstring>
#include <span>

#include "query_cli/messages.h"
#include "query_cli/output.h"
#include "query_cli/utf8_decoder.h"

int main(int argc, char** argv) {
  using namespace velorin::cli;
  std::vector<std::u16string> arguments;
  for (int i = 1; i < argc; ++i) {
    const std::span<const unsigned char> bytes(reinterpret_cast<unsigned char*>(argv[i]),
                                               std::strlen(argv[i]));
    std::u16string units(Utf8Decoder::maxUnits(bytes.size()), u'\0');
    Utf8Decoder decoder;
    auto result = decoder.decode(bytes, units.data());
    if (!result.error) result.error = decoder.finish();
    if (result.error) {
      Output(Stream::Error).write(invalidUtf8Message(static_cast<std::size_t>(i), *result.error));
      return kExitBadInput;
    }
    units.resize(static_cast<std::size_t>(result.end - units.data()));
    arguments.push_back(std::move(units));
  }
  return run(arguments);
}

#endif

// Fuzz targets of lsection-table: the input bytes are a CSV sheet imported
// against a template (TABLE_FUZZ_CSV), or a LandXML file converted with it
// (TABLE_FUZZ_LANDXML). Each must end with the rows written or with a named
// refusal; any other exception, a crash, a sanitizer report, a hang or a run
// over the memory limit is a finding.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "base/fault.h"
#include "table/csv.h"
#include "table/data_file.h"
#include "table/import_table.h"
#include "table/landxml_table.h"
#include "table/table_error.h"

namespace fs = std::filesystem;

namespace {

// One folder of this process's own, the current folder for every input.
const DataFile& templateFile() {
  static const DataFile data = [] {
    std::string folder =
        (fs::temp_directory_path() / ("lsection-table-fuzz-" + std::to_string(getpid()) + "-XXXXXX"))
            .string();
    if (mkdtemp(folder.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    fs::current_path(folder);
    std::atexit([] {
      const fs::path here = fs::current_path();
      std::error_code ignored;
      fs::current_path(fs::temp_directory_path(), ignored);
      fs::remove_all(here, ignored);
    });
    // The bundled example is the template, as for the tests' sheets.
    return readDataFile(FUZZ_TEMPLATE);
  }();
  return data;
}

[[noreturn]] void finding(const std::string& what) {
  std::fprintf(stderr, "lsection-table fuzz finding: %s\n", what.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const DataFile& templ = templateFile();
  const std::string input(reinterpret_cast<const char*>(bytes), size);
  try {
#if defined(TABLE_FUZZ_CSV)
    importTable(templ, readCsv(input, "in.csv"), "in.csv", size % 2 == 1);
#else
    {
      std::ofstream out("in.xml", std::ios::binary);
      out.write(input.data(), static_cast<std::streamsize>(input.size()));
    }
    LandXmlOptions options;
    options.interval = 20;
    landXmlTable(templ, "in.xml", options, "out.dat");
#endif
  } catch (const TableError&) {
    // A named refusal: what a sheet or a file that cannot be converted gets.
  } catch (const Fault&) {
    // A value beyond the single range, as the core names it; so does the command.
  } catch (const std::bad_alloc&) {
    // Named "not enough memory" by the command; the fuzzer's own limit judges it.
  } catch (const std::exception& error) {
    finding(std::string("an exception the command names only by its text: ") + error.what());
  }
  return 0;
}

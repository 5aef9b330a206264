// The command line of lsection-table: export and import of station rows as CSV, and landxml.
#include "table/cli.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <new>
#include <ostream>
#include <stdexcept>

#include "base/fault.h"
#include "base/num_text.h"
#include "base/texts.h"
#include "plumbing/entries.h"
#include "plumbing/shown_text.h"
#include "table/csv.h"
#include "table/data_file.h"
#include "table/export_table.h"
#include "table/import_table.h"
#include "table/landxml_command.h"
#include "table/landxml_table.h"
#include "table/table_error.h"

// Turns the arguments of lsection-table into one conversion and reports its outcome through two
// streams and an exit status. runTable hands landxml on to runLandXml, whose arguments have their
// own parser, and tells export and import apart by name and argument count. Each conversion runs
// as a lambda inside namingErrors in one order: refuse an output that is also an input, read,
// convert in memory, write the file, then print warnings and a summary. A conversion that succeeds
// still ends in reported, which can turn its status into 1.
const char* const kTableUsage =
    "usage: lsection-table export DATA.dat SHEET.csv\n"
    "       lsection-table import [--route-length] TEMPLATE.dat SHEET.csv NEW.dat\n"
    "       lsection-table landxml [--alignment NAME] [--terrain FILE] [--surface NAME]\n"
    "                              [--profile NAME] [--interval M] [--extend]\n"
    "                              [--no-remarks] [--title TEXT] [--spacing M]\n"
    "                              [--from CH] [--to CH]\n"
    "                              TEMPLATE.dat LANDXML NEW.dat\n"
    "\n"
    "export  writes the station rows of DATA.dat as CSV: the running chainage, then\n"
    "        one column per field of the column table, headed by its captions and key.\n"
    "import  writes NEW.dat with the header and column table of TEMPLATE.dat and one\n"
    "        station row per row of SHEET.csv (comma or semicolon separated).\n"
    "        --route-length sets the route length to the last running chainage.\n"
    "        A value that does not fit its field, a number that is not one, a text a\n"
    "        data file cannot hold, or a chainage that misses the route length is\n"
    "        refused with its line and column, and nothing is written.\n"
    "landxml writes NEW.dat with the header and column table of TEMPLATE.dat and\n"
    "        the stations of an alignment of LANDXML on every whole M metres of its\n"
    "        stationing (20 unless told) and every whole 100 m,\n"
    "        and at its ends, PVIs, vertical curves' ends and sheet breaks: distance,\n"
    "        ground level, design level in the first line column, the name in the\n"
    "        chain column, the PVI's elevation in the lslope and slope columns.\n"
    "        --alignment picks the alignment when the file has several; the ground\n"
    "        comes from the alignment's ProfSurf, or from a TIN Surface of LANDXML\n"
    "        or of the --terrain FILE; --surface picks either by name; --profile\n"
    "        picks the ProfAlign of the design by name. Rows before\n"
    "        the first and after the last PVI have no design level; --extend runs\n"
    "        the end grades on over them. The remark column, if any, names each\n"
    "        vertical curve at its PVI (L=120.00 K=45.0, L=84.31 R=5000);\n"
    "        --no-remarks leaves it blank. The title is the alignment's name, or\n"
    "        --title TEXT. No two rows stand closer than the station texts need\n"
    "        (their height and a fifth at the horizontal scale), but ends, sheet\n"
    "        breaks and PVIs; --spacing M sets the metres, 0 keeps every station.\n"
    "        --from and --to convert a part, in the alignment's stationing.\n";

namespace {

// A file about to be written must be none of the files read, by name or as
// the same file (device and inode); the part it is written as first is new.
void refuseOverwrite(const std::string& output, const std::vector<std::string>& inputs) {
  for (const std::string& input : inputs) {
    // Comparing names alone would miss two spellings of one path, such as a.dat and ./a.dat;
    // sameFile is there for those.
    if (output == input || sameFile(output, input)) {
      refuse(output + ": is also read by this command; name another file to write");
    }
  }
}

// The status once the report is out: 1 when standard output cannot take it
// (a full disk), though the file named is written.
int reported(std::ostream& out, std::ostream& err, const std::string& written) {
  // A failing flush need not set errno, so a value left by an earlier call would be printed as the
  // reason. Cleared first, it stays 0 when no reason is known, and the message then ends without
  // one.
  errno = 0;
  // The stream tests false after an earlier failed write too, so this also catches output lost
  // before the flush.
  if (out.flush()) return 0;
  err << "lsection-table: "
      << shownText((written.empty() ? "" : written + " is written, but ") +
                   "standard output cannot be written" +
                   (errno != 0 ? std::string(": ") + std::strerror(errno) : ""))
      << "\n";
  return 1;
}

// Runs a command: every error it stops with is named on standard error, with
// status 1 and nothing written, never an abort.
template <class Command>
int namingErrors(std::ostream& err, Command command) {
  std::string message;
  // The handlers for bad_alloc and length_error must stand before the one for std::exception,
  // their base class, which would otherwise take them and print what() instead.
  try {
    command();
    return 0;
  } catch (const TableError& error) {
    message = error.message;
  } catch (const Fault& fault) {
    message = faultText(fault);
  } catch (const std::bad_alloc&) {
    message = "not enough memory";
  } catch (const std::length_error&) {
    // The standard containers throw length_error when asked to grow beyond their largest size, so
    // it is told as a lack of memory.
    message = "not enough memory";
  } catch (const std::exception& error) {
    message = error.what();
  }
  err << "lsection-table: " << shownText(message) << "; nothing written\n";
  return 1;
}

// Help wins over a wrong command line, and both return before a file is touched. After that names
// is indexed without a check: it must hold the template, the LandXML file and the output, in that
// order.
int runLandXml(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  const LandXmlCommand command = parseLandXmlCommand(arguments);
  if (command.help) {
    out << kTableUsage;
    return reported(out, err, "");
  }
  if (!command.wrong.empty()) {
    err << "lsection-table: " << shownText(command.wrong) << "\n" << kTableUsage;
    return 2;
  }
  const std::vector<std::string>& names = command.names;
  const int status = namingErrors(err, [&] {
    std::vector<std::string> inputs = {names[0], names[1]};
    // The terrain file is read as well, so it has to be in the list or the output could replace
    // it.
    if (command.options.terrain) inputs.push_back(*command.options.terrain);
    refuseOverwrite(names[2], inputs);
    const LandXmlResult result = landXmlTable(readDataFile(names[0]), names[1], command.options, names[2]);
    // The result is complete in memory by now, so a refusal while reading or converting leaves the
    // output file as it was. Warnings follow the write, so a run refused earlier prints its error
    // without them.
    writeWholeFile(names[2], result.data);
    for (const std::string& warning : result.warnings) {
      err << "lsection-table: " << shownText(warning) << "\n";
    }
    out << shownText(names[2]) << ": " << result.stations << " stations, route length "
        << result.routeLength;
    // With 1 mark the summary adds ", 1 mark left out", with 2 ", 2 marks left out"; with none the
    // clause is dropped.
    if (result.marksLeftOut > 0) {
      out << ", " << result.marksLeftOut << " mark" << (result.marksLeftOut == 1 ? "" : "s")
          << " left out closer than the spacing";
    }
    out << "\n";
  });
  // After a failure reported must not run: its message would say that the file is written.
  if (status != 0) return status;
  return reported(out, err, names[2]);
}

}  // namespace

int runTable(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  // landxml counts only as the very first argument, whereas the options of export and import may
  // stand anywhere, even before the command.
  if (!arguments.empty() && arguments[0] == "landxml") {
    return runLandXml({arguments.begin() + 1, arguments.end()}, out, err);
  }
  std::vector<std::string> names;
  bool setRouteLength = false;
  bool help = false;
  for (const std::string& argument : arguments) {
    if (argument == "--help" || argument == "-h") {
      help = true;
    } else if (argument == "--route-length") {
      setRouteLength = true;
    } else if (argument.size() > 1 && argument[0] == '-') {
      // A lone "-" is too short to get here and is kept as a name. An unknown option ends the run
      // at once with 2, even when --help came before it.
      err << "lsection-table: unknown option " << shownText(argument) << "\n" << kTableUsage;
      return 2;
    } else {
      names.push_back(argument);
    }
  }
  if (help) {
    out << kTableUsage;
    return reported(out, err, "");
  }
  const std::string command = names.empty() ? "" : names[0];
  // The counts include the command itself: export with two files makes 3 names, import with three
  // makes 4. With no names the command is empty and matches neither, so the usage is printed with
  // status 2. --route-length makes an export a wrong command line.
  const bool exporting = command == "export" && names.size() == 3 && !setRouteLength;
  const bool importing = command == "import" && names.size() == 4;
  if (!exporting && !importing) {
    err << kTableUsage;
    return 2;
  }

  const int status = namingErrors(err, [&] {
    if (exporting) {
      refuseOverwrite(names[2], {names[1]});
      const ExportResult result = exportTable(readDataFile(names[1]));
      writeWholeFile(names[2], result.csv);
      for (const std::string& warning : result.warnings) {
        err << "lsection-table: " << shownText(warning) << "\n";
      }
      out << shownText(names[2]) << ": " << result.stations << " stations\n";
    } else {
      refuseOverwrite(names[3], {names[1], names[2]});
      const DataFile templ = readDataFile(names[1]);
      // The sheet's name goes along for the messages: readCsv puts it before the line number, as
      // in "sheet.csv:12: text after the closing quote of a cell".
      const CsvTable csv = readCsv(readWholeFile(names[2]), names[2]);
      const ImportResult result = importTable(templ, csv, names[2], setRouteLength);
      writeWholeFile(names[3], result.data);
      for (const std::string& warning : result.warnings) {
        err << "lsection-table: " << shownText(warning) << "\n";
      }
      out << shownText(names[3]) << ": " << result.stations << " stations, route length "
          << numText(result.routeLength) << "\n";
    }
  });
  if (status != 0) return status;
  // The last name is the output for both commands: names[2] of an export, names[3] of an import.
  return reported(out, err, names.back());
}

/*
 * Turns a child's captured stdout into key/value maps. parseLine collects the key=value fields of
 * every line that begins with the tag and a space; for a repeated key, a later value replaces an
 * earlier one. number reads one field as a double.
 */
#include "ReportLine.h"

#include <cstdlib>
#include <sstream>

namespace presentation {

Report parseLine(const std::string& out, const std::string& tag) {
    Report values;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        // The tag must be followed by a space, so "BENCH" does not match "BENCH-EXIT" or
        // "BENCH-OWN" lines.
        if (line.rfind(tag + " ", 0) != 0)
            continue;
        std::istringstream fields(line.substr(tag.size() + 1));
        std::string field;
        while (fields >> field) {
            const auto eq = field.find('=');
            // Words without '=' are skipped.
            if (eq != std::string::npos)
                values[field.substr(0, eq)] = field.substr(eq + 1);
        }
    }
    return values;
}

double number(const Report& values, const std::string& key) {
    auto it = values.find(key);
    // An absent key gives -1, while atof gives 0 for a value that is not a number.
    return it == values.end() ? -1.0 : std::atof(it->second.c_str());
}

}  // namespace presentation

#pragma once

#include <map>
#include <string>

namespace presentation {

// The values a child reports on its line "TAG key=value key=value ...".
using Report = std::map<std::string, std::string>;

// The fields of the lines of `out` that begin with `tag`.
Report parseLine(const std::string& out, const std::string& tag);
// The number reported under `key`, or -1 when there is none.
double number(const Report& values, const std::string& key);

}  // namespace presentation

#pragma once

#include <QString>
#include <exception>

namespace forms {

// What the user is told about a failure: a sentence in Russian, and under the
// message box's details the technical text it came with (an OLE description,
// a library's or the system's own words), which the log gets as well.
struct ErrorReport {
    QString text;
    QString details;
};

// The one table of what each failure's code means to the user. A failure
// raised by a layer that speaks to programmers (the OLE core, the form
// framework, the program's resources) is shown as the sentence for its code;
// its own text goes to the details. Any other failure carries a Russian
// message of its own, which is shown as it stands.
ErrorReport DescribeError(const std::exception_ptr& error);

}  // namespace forms

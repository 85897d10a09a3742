#pragma once

#include <stdexcept>
#include <string>

namespace veldan {

// Every error the program raises travels as a veldan::Error (or a subclass). The message is UTF-8
// and already phrased for the place that will show it: the Spanish texts a candidate may see are
// raised as they stand, everything else reads as a plain English diagnosis for staff.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file could not be opened, read, written or replaced.
class FileError : public Error {
public:
    using Error::Error;
};

// Bytes that do not follow the format they claim to be (a damaged or forged file).
class FormatError : public Error {
public:
    using Error::Error;
};

}  // namespace veldan

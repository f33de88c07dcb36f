#include "platform/Errors.h"

namespace velkotvar::platform {

ConvertError::ConvertError(const std::string& text)
    : Error("'" + text + "' is not a valid integer value") {}

OutOfMemoryError::OutOfMemoryError() : Error("Out of memory") {}

RangeError::RangeError() : Error("Range check error") {}

JpegError::JpegError(const std::string& message) : Error(message) {}

}  // namespace velkotvar::platform

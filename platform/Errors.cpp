#include "platform/Errors.h"

#include <new>

namespace velkotvar::platform {

ConvertError::ConvertError(const std::string& text)
    : Error("'" + text + "' is not a valid integer value") {}

OutOfMemoryError::OutOfMemoryError() : Error("Out of memory") {}

RangeError::RangeError() : Error("Range check error") {}

JpegError::JpegError(const std::string& message) : Error(message) {}

std::string UserMessage(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const Error& e) {
    return e.Message();
  } catch (const std::bad_alloc&) {
    return OutOfMemoryError().Message();
  } catch (const std::exception& e) {
    return e.what();
  }
}

}  // namespace velkotvar::platform

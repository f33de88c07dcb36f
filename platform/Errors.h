#pragma once

#include <stdexcept>
#include <string>

namespace velkotvar::platform {

// The program's error kinds. what() is the message as the user reads it, without the full stop
// that the exception dialog appends.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ConvertError : public Error {
 public:
  explicit ConvertError(const std::string& text);
};

class OutOfMemoryError : public Error {
 public:
  OutOfMemoryError();
};

class RangeError : public Error {
 public:
  RangeError();
};

// JPEG data that libjpeg cannot read; what() is libjpeg's message.
class JpegError : public Error {
 public:
  explicit JpegError(const std::string& message);
};

}  // namespace velkotvar::platform

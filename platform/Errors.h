#pragma once

#include <exception>
#include <memory>
#include <string>

namespace velkotvar::platform {

// The program's error kinds. Message() is the message as the user reads it, without the full stop
// that the exception dialog appends; what() is the same text, but as a C string it ends at the
// first NUL, and a typed text may carry one.
class Error : public std::exception {
 public:
  explicit Error(const std::string& message)
      : message_(std::make_shared<const std::string>(message)) {}
  const std::string& Message() const noexcept { return *message_; }
  const char* what() const noexcept override { return message_->c_str(); }

 private:
  std::shared_ptr<const std::string> message_;  // shared, so copying the exception cannot throw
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

// What the user reads of an error that ended a handler: an Error's own message, "Out of memory"
// for a failed allocation, what() of any other standard exception. Rethrows anything else.
std::string UserMessage(std::exception_ptr error);

}  // namespace velkotvar::platform

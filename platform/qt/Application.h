#pragma once

#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "platform/Errors.h"
#include "platform/Steps.h"
#include "platform/qt/Dialogs.h"

namespace velkotvar::platform {

// The caption of the program's message boxes: the program file's name without its folder, cut at
// its first full stop, its first character unchanged and the rest in lower case.
std::string ApplicationTitle(std::string_view programPath);
std::string ApplicationTitle();  // of the running program

// Text hinted vertically only, and the accessible roles the windows expect; call once after the
// QApplication exists.
void InitApplication();

// Every window event handler runs its body through this: no exception may cross a Qt frame, and
// the program goes on after the user has read the error.
template <typename Body>
void RunHandler(Body&& body) noexcept {
  try {
    body();
  } catch (const Error& e) {
    ShowException(e.Message());
  } catch (const std::bad_alloc&) {
    ShowException(OutOfMemoryError().Message());
  } catch (const std::exception& e) {
    ShowException(e.what());
  }
}

// A handler whose first part may wait for the user: makeSteps' steps run through the guard, and
// `then` after them, unless they ended with an error, which is shown instead.
template <typename MakeSteps, typename Then>
void RunHandler(MakeSteps&& makeSteps, Then then) noexcept {
  RunHandler([&] {
    makeSteps().Start([then = std::move(then)](std::exception_ptr error) mutable {
      RunHandler([&] {
        if (error) std::rethrow_exception(error);
        then();
      });
    });
  });
}

}  // namespace velkotvar::platform

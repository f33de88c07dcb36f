#pragma once

#include <exception>
#include <utility>

#include "platform/Errors.h"
#include "platform/Steps.h"
#include "platform/qt/Dialogs.h"

namespace velkotvar::platform {

// Every window event handler runs its body through this: no exception may cross a Qt frame, and
// the program goes on after the user has read the error.
template <typename Body>
void RunHandler(Body&& body) noexcept {
  try {
    body();
  } catch (const std::exception&) {
    ShowException(UserMessage(std::current_exception()));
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

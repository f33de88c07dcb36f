#pragma once

#include <functional>
#include <string>

namespace velkotvar::platform {

// A modal message box centred on the screen: the text, no icon, one "OK" that answers Enter and
// Esc, captioned with the application title. Returns at once; `closed` runs once the user has
// closed it. Timer ticks go on meanwhile.
void ShowMessage(const std::string& text, std::function<void()> closed);

// The default exception dialog, as ShowMessage but with the message's full stop appended, the
// stop icon and Qt's own OK button.
void ShowException(const std::string& message);

}  // namespace velkotvar::platform

#pragma once

#include <string>

namespace velkotvar::platform {

// A modal message box centred on the screen: the text, no icon, one "OK" that answers Enter and
// Esc, captioned with the application title. Returns once it is closed; timer ticks go on
// meanwhile.
void ShowMessage(const std::string& text);

// The default exception dialog, as ShowMessage but with the message's full stop appended, the
// stop icon and Qt's own OK button.
void ShowException(const std::string& message);

}  // namespace velkotvar::platform

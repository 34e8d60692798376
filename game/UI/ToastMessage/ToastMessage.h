#pragma once
// TEMPORARY: toasts without a screen; the text goes to the log. The UI
// framework replaces it with the toast screen (one toast at a time, no queue).
#include <string>

class ToastMessage {
  public:
    ToastMessage() = delete;
    // Shows the text unchanged.
    static void Show(const std::string& message);
};

/*
 * Reads and sets the machine's clock through Win32 calls that work in UTC and number years and
 * months as UtcTime does, so the fields cross over without offsets.
 */
#include "platform/SystemClockReal.h"

#include <windows.h>

namespace {

std::string lastErrorText()
{
    // Taken before any other call can overwrite the thread's last-error value.
    const DWORD code = ::GetLastError();
    char* text = nullptr;
    // Here the system allocates the text and stores its address in `text`, hence the cast and the
    // LocalFree below. A length of 0 means it has no text for the code, and the number is used
    // instead, as in "error 5".
    const DWORD length = ::FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<LPSTR>(&text), 0, nullptr);
    std::string message = length ? std::string(text, length) : "error " + std::to_string(code);
    if (text)
        ::LocalFree(text);
    // System messages end in a full stop and a line break; "Access is denied.\r\n" becomes "Access
    // is denied".
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
        message.pop_back();
    return message;
}

} // namespace

UtcTime RealSystemClock::now() const
{
    SYSTEMTIME st{};
    ::GetSystemTime(&st);
    return UtcTime{st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds};
}

bool RealSystemClock::set(const UtcTime& time, std::string& error)
{
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(time.year);
    st.wMonth = static_cast<WORD>(time.month);
    st.wDay = static_cast<WORD>(time.day);
    st.wHour = static_cast<WORD>(time.hour);
    st.wMinute = static_cast<WORD>(time.minute);
    st.wSecond = static_cast<WORD>(time.second);
    st.wMilliseconds = static_cast<WORD>(time.millisecond);
    if (!::SetSystemTime(&st)) {
        error = lastErrorText();
        return false;
    }
    return true;
}

#pragma once
// The program speaks UTF-8; the Win32 API's wide calls speak UTF-16. Conversions happen
// only at that boundary.
#include <string>

namespace vx::win32 {

std::wstring widen(const std::string& utf8);
std::string narrow(const std::wstring& utf16);
std::string narrow(const wchar_t* utf16);

} // namespace vx::win32

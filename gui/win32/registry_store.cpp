// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "registry_store.h"

#include <windows.h>

#include <utility>

#include "wide_text.h"

namespace varnex::win32gui {
namespace {

// A registry key closed when it goes.
class Key {
public:
    Key() = default;
    ~Key() {
        if (key_ != nullptr) RegCloseKey(key_);
    }
    Key(const Key &) = delete;
    Key &operator=(const Key &) = delete;
    HKEY *Out() { return &key_; }
    HKEY Get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

// The subkey below Software\Varnex and the value name of a key "a/b".
std::pair<std::wstring, std::wstring> Split(std::string_view key) {
    std::wstring subkey(kRegistryRoot);
    // The last slash divides folder from value name, so "window/size" gives the subkey
    // Software\Varnex\window and the value "size", while "a/b/c" gives Software\Varnex\a\b and
    // "c". A key without a slash names a value directly under Software\Varnex.
    const std::size_t slash = key.rfind('/');
    if (slash != std::string_view::npos) {
        std::wstring folder = win32::WideFromUtf8(key.substr(0, slash));
        for (wchar_t &c : folder)
            if (c == L'/') c = L'\\';
        subkey += L"\\" + folder;
        key.remove_prefix(slash + 1);
    }
    return {subkey, win32::WideFromUtf8(key)};
}

}  // namespace

std::optional<std::string> RegistryStore::Read(std::string_view key) const {
    const auto [subkey, name] = Split(key);
    Key opened;
    // A missing subkey gives no value, and opening for query never creates the subkey.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, subkey.c_str(), 0, KEY_QUERY_VALUE, opened.Out()) !=
        ERROR_SUCCESS)
        return std::nullopt;
    DWORD type = 0;
    DWORD bytes = 0;
    // This first query passes no buffer, so it only learns the data's size in bytes; a value that
    // is not REG_SZ counts as absent.
    if (RegQueryValueExW(opened.Get(), name.c_str(), nullptr, &type, nullptr, &bytes) !=
            ERROR_SUCCESS ||
        type != REG_SZ)
        return std::nullopt;
    // One wide character more than the stored size leaves room for a terminator the stored data
    // may lack.
    std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
    DWORD room = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (RegQueryValueExW(opened.Get(), name.c_str(), nullptr, &type,
                         reinterpret_cast<BYTE *>(text.data()), &room) != ERROR_SUCCESS)
        return std::nullopt;
    // After this query, room holds the bytes actually written, and the loop below strips the
    // trailing nulls that REG_SZ data usually carries.
    text.resize(room / sizeof(wchar_t));
    while (!text.empty() && text.back() == L'\0') text.pop_back();
    return win32::Utf8FromWide(text);
}

void RegistryStore::Write(std::string_view key, const std::string &value) {
    const auto [subkey, name] = Split(key);
    Key opened;
    // This creates any missing subkeys along the path; if that fails, the value is silently not
    // stored.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, subkey.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        opened.Out(), nullptr) != ERROR_SUCCESS)
        return;
    const std::wstring text = win32::WideFromUtf8(value);
    // The size includes the terminating null, which Read strips again.
    RegSetValueExW(opened.Get(), name.c_str(), 0, REG_SZ,
                   reinterpret_cast<const BYTE *>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

}  // namespace varnex::win32gui

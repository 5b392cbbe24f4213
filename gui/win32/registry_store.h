// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// What the window keeps from one run to the next, in the user's part of the
// registry: HKCU\Software\Varnex. A key "window/size" is the value "size" of
// the subkey "window"; texts are stored as UTF-16 strings.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "window_settings.h"

namespace varnex::win32gui {

inline constexpr std::wstring_view kRegistryRoot = L"Software\\Varnex";

class RegistryStore final : public form::SettingsStore {
public:
    std::optional<std::string> Read(std::string_view key) const override;
    void Write(std::string_view key, const std::string &value) override;
};

}  // namespace varnex::win32gui

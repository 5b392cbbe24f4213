// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The console program apart from its entry point: the platform's entry reads
// the arguments as UTF-8 texts and hands them over.
#pragma once

#include <span>
#include <string>

namespace varnex::cli {

// Runs varnexcl with the arguments after the program name; returns the exit code.
int RunConsoleProgram(std::span<const std::string> arguments);

}  // namespace varnex::cli

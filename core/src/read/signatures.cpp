// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "signatures.h"

#include <array>
#include <string_view>

namespace varnex {
namespace {

// Base names of the registers as the organizer stores them (Windows-1252).
constexpr std::array<std::array<std::string_view, kLanguageCount>, 9> kBaseNames = {{
    {"Schedule", "Agenda", "Terminplan", "Rendez-vous", "Plan de citas"},
    {"Reminder", "Promemoria", "Erinnerung", "Aide-m\xE9moire", "Recuerdo"},
    {"To-do", "Priorit\xE0", "Zu-Tun", "A faire", "Para-Hacer"},
    {"Bus. Contacts", "Contatti lavoro", "Berufliche Kontakte", "Contacts professionnels",
     "contactos negocio"},
    {"Personal Contacts", "Contatti privati", "Private Kontakte", "Contacts personnels",
     "contactos personal"},
    {"Contacts", "Contatti", "Kontakte", "Releations", "Contactos"},
    {"Memo", "Appunti", "Memo", "Memo", "Memo"},
    {"Sketch", "Schizzo", "Skizzen", "Croquis", "Esbozos"},
    {"Expense", "Spese", "Ausgaben", "D\xE9penses", "Gastos"},
}};

constexpr std::size_t kLongestSignature = std::size_t{3} * (23 + 3);

struct Signature {
    std::array<std::uint8_t, kLongestSignature> bytes{};
    std::size_t length = 0;
};

constexpr Signature MakeSignature(std::string_view base) {
    Signature signature;
    for (char suffix : {'1', '2', '3'}) {
        signature.bytes[signature.length++] = static_cast<std::uint8_t>(base.size() + 2);
        for (char c : base) signature.bytes[signature.length++] = static_cast<std::uint8_t>(c);
        signature.bytes[signature.length++] = '-';
        signature.bytes[signature.length++] = static_cast<std::uint8_t>(suffix);
    }
    return signature;
}

constexpr auto MakeSignatureTable() {
    std::array<std::array<Signature, kLanguageCount>, 9> table{};
    for (std::size_t mode = 0; mode < kBaseNames.size(); ++mode)
        for (std::size_t language = 0; language < kLanguageCount; ++language)
            table[mode][language] = MakeSignature(kBaseNames[mode][language]);
    return table;
}

constexpr auto kSignatures = MakeSignatureTable();

constexpr std::size_t IndexOf(Mode mode) {
    return static_cast<std::size_t>(mode) - 1;
}

}  // namespace

std::span<const std::uint8_t> SignatureOf(Mode mode, int language) {
    const Signature &signature = kSignatures[IndexOf(mode)][static_cast<std::size_t>(language)];
    return {signature.bytes.data(), signature.length};
}

}  // namespace varnex

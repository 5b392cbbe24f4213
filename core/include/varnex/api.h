// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
/* Marks what libvarnex exports.
 *
 * The library is built with every symbol hidden; only the functions and
 * classes whose declarations carry VARNEX_API are visible to programs that link
 * it. A declaration joins the public interface by gaining the marker:
 *
 *     VARNEX_API void ExportBackup(...);
 *     class VARNEX_API Reader { ... };
 */
#ifndef VARNEX_API_H
#define VARNEX_API_H

#if defined(__GNUC__) || defined(__clang__)
#define VARNEX_API __attribute__((visibility("default")))
#else
#define VARNEX_API
#endif

#endif

// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The worker fetches nothing: the core's WebAssembly is inside this script,
// and without fetch the module reads it from there.
self.fetch = undefined;

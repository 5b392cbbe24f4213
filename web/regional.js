// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The browser's regional settings (Intl) as the core takes them: a short
// date and a long time as strftime patterns, and the decimal separator.
// Dates keep the locale's order and separators with a four-digit year and
// two-digit day and month; times the locale's 12- or 24-hour clock with
// seconds. Loaded by the page, and by node for its test.
(function (root) {
  'use strict';

  const kSample = new Date(2024, 2, 5, 9, 30, 0);

  // Text between the fields as it goes into a pattern: "%" doubled, the
  // browser's narrow and no-break spaces as plain ones, and direction marks
  // (which some locales put around fields) left out.
  function literal(text) {
    return text.replace(/[\u00a0\u202f\u2009]/g, ' ')
      .replace(/[\u200e\u200f\u061c]/g, '')
      .replace(/%/g, '%%');
  }

  function patternOf(parts, conversions) {
    let pattern = '';
    for (const part of parts) {
      if (part.type === 'literal') {
        pattern += literal(part.value);
      } else if (conversions[part.type]) {
        pattern += conversions[part.type];
      }
    }
    return pattern;
  }

  function shortDatePattern(locale) {
    const format = new Intl.DateTimeFormat(
      locale, {year: 'numeric', month: '2-digit', day: '2-digit', numberingSystem: 'latn'});
    return patternOf(format.formatToParts(kSample), {year: '%Y', month: '%m', day: '%d'});
  }

  function longTimePattern(locale) {
    const format = new Intl.DateTimeFormat(
      locale, {hour: '2-digit', minute: '2-digit', second: '2-digit', numberingSystem: 'latn'});
    const cycle = format.resolvedOptions().hourCycle;
    const twelveHours = cycle === 'h11' || cycle === 'h12';
    return patternOf(format.formatToParts(kSample), {
      hour: twelveHours ? '%I' : '%H',
      minute: '%M',
      second: '%S',
      dayPeriod: '%p',
    });
  }

  // One byte in a line: a separator outside ASCII becomes the point.
  function decimalSeparator(locale) {
    const parts = new Intl.NumberFormat(locale, {numberingSystem: 'latn'}).formatToParts(1.5);
    const decimal = parts.find((part) => part.type === 'decimal');
    const value = decimal ? decimal.value : '.';
    return /^[\x21-\x7e]$/.test(value) ? value : '.';
  }

  // The settings for a locale (a BCP 47 tag such as "de-DE"; undefined for
  // the browser's own).
  function regionalSettingsFor(locale) {
    return {
      locale: new Intl.DateTimeFormat(locale).resolvedOptions().locale,
      shortDatePattern: shortDatePattern(locale),
      longTimePattern: longTimePattern(locale),
      decimalSeparator: decimalSeparator(locale),
    };
  }

  // 2024-03-05 09:30:00 as the patterns give it, for the page to show.
  function sampleOf(settings) {
    const fields = {
      Y: '2024', m: '03', d: '05', H: '09', I: '09', M: '30', S: '00', p: 'AM', '%': '%',
    };
    const expand = (pattern) => pattern.replace(/%(.)/g, (all, key) => fields[key] ?? all);
    return expand(settings.shortDatePattern) + ' ' + expand(settings.longTimePattern);
  }

  const api = {regionalSettingsFor, sampleOf};
  if (typeof module === 'object' && module.exports) {
    module.exports = api;
  } else {
    root.VarnexRegional = api;
  }
})(typeof self !== 'undefined' ? self : this);

#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Varnex authors
# SPDX-License-Identifier: Apache-2.0
"""The browser build against the native program.

node's varnexcl.js must write the same files, print the same lines and end
with the same exit code as the native varnexcl, on the sample and on
generated backups. The page varnex.html, opened from file:// in headless
Chromium with no network, must convert the sample into the same files as the
native program, be usable with the keyboard alone, and stay responsive
while it converts a 30 MB backup.

    check_web.py NATIVE_VARNEXCL VARNEXCL_JS PAGE MAKE_BIG_BACKUP SAMPLE WORK_DIR

Prints one line per check, the timings measured, and "N passed, N failed".
"""
import io
import json
import os
import re
import shutil
import subprocess
import sys
import time
import traceback
import zipfile
from pathlib import Path

NATIVE, NODE_PROGRAM, PAGE, MAKE_BIG_BACKUP, SAMPLE, WORK = (
    str(Path(argument).resolve()) for argument in sys.argv[1:7])
WORK = Path(WORK)
REGIONAL_JS = Path(__file__).resolve().parents[2] / 'web' / 'regional.js'

results = {'passed': 0, 'failed': 0}
timings = []


def check(name, function):
    try:
        function()
        results['passed'] += 1
        print(f'ok   {name}')
    except Exception:  # a failed check is reported and the others still run
        results['failed'] += 1
        print(f'FAIL {name}')
        traceback.print_exc(file=sys.stdout)


def tree_of(directory):
    """Every file below directory, by its relative path, with its bytes;
    folders end with "/"."""
    files = {}
    for path in sorted(Path(directory).rglob('*')):
        relative = path.relative_to(directory).as_posix()
        files[relative + ('/' if path.is_dir() else '')] = b'' if path.is_dir() else path.read_bytes()
    return files


def files_only(tree):
    return {name: data for name, data in tree.items() if not name.endswith('/')}


WORKBOOK_TIME = re.compile(rb'<dcterms:(created|modified) [^>]*>[^<]*<')


def comparable(name, data):
    """A workbook as its members, without the time it was made at."""
    if not name.endswith('.xlsx'):
        return data
    with zipfile.ZipFile(io.BytesIO(data)) as workbook:
        return {member: WORKBOOK_TIME.sub(rb'<dcterms:\1><', workbook.read(member))
                for member in workbook.namelist()}


def assert_same_files(expected, actual):
    assert sorted(expected) == sorted(actual), f'file names differ:\n{sorted(expected)}\n{sorted(actual)}'
    for name in expected:
        assert comparable(name, expected[name]) == comparable(name, actual[name]), f'{name} differs'


# ---- node's varnexcl.js against the native varnexcl ----

ENVIRONMENT = dict(os.environ, LC_ALL='C', LANG='C', TZ='UTC')


def run_program(command, directory, arguments, output='out'):
    """Runs one program in a fresh folder holding an empty output folder."""
    shutil.rmtree(directory, ignore_errors=True)
    (directory / output).mkdir(parents=True)
    done = subprocess.run(command + arguments, cwd=directory, env=ENVIRONMENT,
                          capture_output=True, timeout=300)
    return done.returncode, done.stdout, done.stderr, tree_of(directory)


def compare_programs(arguments):
    native = run_program([NATIVE], WORK / 'native', arguments)
    node = run_program(['node', '--no-experimental-fetch', NODE_PROGRAM], WORK / 'node', arguments)
    assert native[1] == node[1], f'standard output differs:\n{native[1]!r}\n{node[1]!r}'
    assert native[2] == node[2], f'standard error differs:\n{native[2]!r}\n{node[2]!r}'
    assert native[0] == node[0], f'exit codes differ: {native[0]} {node[0]}'
    assert_same_files(native[3], node[3])


def make_backups():
    backups = WORK / 'in'
    shutil.rmtree(backups, ignore_errors=True)
    backups.mkdir(parents=True)
    shutil.copy(SAMPLE, backups / 'sample.jvb')
    sample = (backups / 'sample.jvb').read_bytes()
    # Cut inside the records: the job ends with "Out of file".
    (backups / 'cut.jvb').write_bytes(sample[:len(sample) * 2 // 3])
    subprocess.run([MAKE_BIG_BACKUP, str(backups / 'big.jvb'), '2'], check=True, capture_output=True)
    subprocess.run([MAKE_BIG_BACKUP, str(backups / 'empty.jvb'), '1', 'empty'], check=True,
                   capture_output=True)
    subprocess.run([MAKE_BIG_BACKUP, str(backups / 'large.jvb'), '30'], check=True,
                   capture_output=True)
    return backups


SAMPLE_IN = '../in/sample.jvb'
NODE_CASES = [
    ['-t', '1', SAMPLE_IN, 'out'],
    ['-t', '2', SAMPLE_IN, 'out'],
    ['-t', '3', SAMPLE_IN, 'out'],
    ['-t', '4', SAMPLE_IN, 'out'],
    ['-t', '5', SAMPLE_IN, 'out'],
    ['-t', '6', SAMPLE_IN, 'out'],
    ['-s', '-b', '-c', '7', '8', SAMPLE_IN, 'out'],
    ['-s', '-t', '5', SAMPLE_IN, 'out'],
    ['-u', '-t', '2', SAMPLE_IN, 'out'],
    ['--iso-dates', '-t', '3', SAMPLE_IN, 'out'],
    ['-l', SAMPLE_IN],
    ['--json', 'out/records.jsonl', SAMPLE_IN],
    ['--json', '-', SAMPLE_IN],
    ['--version'],
    ['--help'],
    # errors: no arguments, an unknown option, a form that does not exist,
    # no backup, no output folder, a backup cut short
    [],
    ['-x', SAMPLE_IN, 'out'],
    ['-t', '9', SAMPLE_IN, 'out'],
    ['../in/missing.jvb', 'out'],
    [SAMPLE_IN, 'missing/folder'],
    ['-s', '../in/cut.jvb', 'out'],
    # generated backups: every mode in many registers, and empty registers
    ['-s', '-b', '../in/big.jvb', 'out'],
    ['-t', '4', '../in/big.jvb', 'out'],
    ['-t', '5', '-s', '../in/big.jvb', 'out'],
    ['-t', '6', '../in/big.jvb', 'out'],
    ['--iso-dates', '-u', '-t', '2', '../in/big.jvb', 'out'],
    ['../in/empty.jvb', 'out'],
]


def timed_run(command, arguments, directory):
    started = time.monotonic()
    run_program(command, directory, arguments)
    return time.monotonic() - started


def measure_node_speed():
    for form in ['1', '5']:
        arguments = ['-t', form, '../in/large.jvb', 'out']
        native = timed_run([NATIVE], arguments, WORK / 'native')
        node = timed_run(['node', '--no-experimental-fetch', NODE_PROGRAM], arguments, WORK / 'node')
        timings.append(f'30 MB backup, -t {form}: native {native:.2f} s, node {node:.2f} s')


# ---- the regional settings from Intl ----

def check_regional_patterns():
    script = ('const r = require(process.argv[1]);'
              'console.log(JSON.stringify(["en-US", "de-DE", "ko-KR"].map(r.regionalSettingsFor)));')
    output = subprocess.run(['node', '-e', script, str(REGIONAL_JS)], check=True,
                            capture_output=True, text=True).stdout
    us, de, ko = json.loads(output)
    assert (us['shortDatePattern'], us['longTimePattern'], us['decimalSeparator']) == \
        ('%m/%d/%Y', '%I:%M:%S %p', '.'), us
    assert (de['shortDatePattern'], de['longTimePattern'], de['decimalSeparator']) == \
        ('%d.%m.%Y', '%H:%M:%S', ','), de
    # Spaces between fields are plain ones; the day period goes first.
    assert (ko['shortDatePattern'], ko['longTimePattern']) == ('%Y. %m. %d.', '%p %I:%M:%S'), ko


# ---- the page in headless Chromium ----

def start_browser(profile, downloads, language='en-US'):
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    for flag in ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
                 '--disable-component-update', '--disable-sync', '--no-first-run',
                 '--disable-dev-shm-usage', f'--user-data-dir={profile}', f'--lang={language}',
                 '--window-size=1000,900']:
        options.add_argument(flag)
    # The language the page reads (navigator.language).
    options.add_experimental_option('prefs', {'intl.accept_languages': language})
    options.set_capability('goog:loggingPrefs', {'performance': 'ALL', 'browser': 'ALL'})
    driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
    driver.execute_cdp_cmd('Browser.setDownloadBehavior',
                           {'behavior': 'allow', 'downloadPath': str(downloads)})
    # Should anything try the network, it finds none.
    driver.execute_cdp_cmd('Network.enable', {})
    driver.execute_cdp_cmd('Network.emulateNetworkConditions',
                           {'offline': True, 'latency': 0, 'downloadThroughput': 0,
                            'uploadThroughput': 0})
    return driver


class Page:
    def __init__(self, language='en-US'):
        self.profile = WORK / f'chromium-profile-{language}'
        self.downloads = WORK / f'downloads-{language}'
        shutil.rmtree(self.profile, ignore_errors=True)
        self.downloads.mkdir(parents=True, exist_ok=True)
        started = time.monotonic()
        self.driver = start_browser(self.profile, self.downloads, language)
        timings.append(f'Chromium ({language}) started in {time.monotonic() - started:.2f} s')

    def open(self):
        started = time.monotonic()
        self.driver.get(Path(PAGE).resolve().as_uri())
        self.wait(lambda: self.script('return window.varnexTimings.workerReady !== null'))
        return time.monotonic() - started

    def script(self, text, *arguments):
        return self.driver.execute_script(text, *arguments)

    def element(self, element_id):
        from selenium.webdriver.common.by import By
        return self.driver.find_element(By.ID, element_id)

    def wait(self, condition, seconds=120):
        deadline = time.monotonic() + seconds
        while not condition():
            if time.monotonic() > deadline:
                raise AssertionError('timed out')
            time.sleep(0.05)

    def choose(self, backup, modes, form_id, single_memos=None, utf8=False, iso=False):
        self.element('backup').send_keys(str(backup))
        self.script('''
            const [modes, formId, singleMemos, utf8, iso] = arguments;
            for (const box of document.querySelectorAll('input[name="mode"]'))
              if (box.checked !== modes.includes(Number(box.value))) box.click();
            document.getElementById(formId).click();
            const memos = document.getElementById('single-memos');
            if (singleMemos !== null && !memos.disabled && memos.checked !== singleMemos) memos.click();
            const utf8Box = document.getElementById('utf8');
            if (utf8Box.checked !== utf8) utf8Box.click();
            document.getElementById(iso ? 'dates-iso' : 'dates-regional').click();
        ''', modes, form_id, single_memos, utf8, iso)

    def export(self):
        """Exports; gives the messages, the ZIP's files and the seconds taken."""
        for old in self.downloads.iterdir():
            old.unlink()
        started = time.monotonic()
        self.element('export').click()
        self.wait(lambda: not self.element('download').get_attribute('hidden')
                  or self.element('status').text.startswith(('No file', 'The conversion')))
        seconds = time.monotonic() - started
        messages = self.script(
            'return Array.from(document.querySelectorAll("#messages > div"), (d) => d.textContent)')
        name = self.element('download').get_attribute('download')
        self.element('download').click()
        zip_path = self.downloads / name
        self.wait(lambda: zip_path.exists() and not list(self.downloads.glob('*.crdownload')))
        with zipfile.ZipFile(zip_path) as archive:
            files = {entry.filename: archive.read(entry) for entry in archive.infolist()}
        return name, messages, files_only(files), seconds

    def network_requests(self):
        """Every URL the page asked for that is not its own file, a blob or data."""
        urls = []
        for entry in self.driver.get_log('performance'):
            message = json.loads(entry['message'])['message']
            if message['method'] == 'Network.requestWillBeSent':
                url = message['params']['request']['url']
                if re.match(r'(https?|wss?|ftp):', url):
                    urls.append(url)
        return urls

    def close(self):
        self.driver.quit()


def native_export(arguments, stem='sample'):
    """The native program's messages and files for the page's job: the page
    writes what "varnexcl ... sample.jvb sample" writes into the folder
    "sample" and offers that folder as sample.zip."""
    _, stdout, _, files = run_program([NATIVE], WORK / 'native',
                                      arguments + [f'../in/{stem}.jvb', stem], stem)
    lines = stdout.decode('utf-8', 'replace').splitlines()
    # The banner (title, credit, empty line) is the console program's own.
    return lines[3:], files_only(files)


US_DATE = re.compile(rb'\b(\d\d)/(\d\d)/(\d{4})\b')
US_TIME = re.compile(rb'\b(\d\d):(\d\d):(\d\d) (AM|PM)\b')


def as_iso(data):
    """The en-US dates and times of a file as ISO's, to compare with --iso-dates."""
    data = US_DATE.sub(lambda m: m[3] + b'-' + m[1] + b'-' + m[2], data)

    def hours(match):
        hour = int(match[1]) % 12 + (12 if match[4] == b'PM' else 0)
        return b'%02d:%s:%s' % (hour, match[2], match[3])
    return US_TIME.sub(hours, data)


ALL_MODES = [1, 2, 4, 8, 16, 32, 64, 128, 256]
# The page's choices and the native arguments that must give the same files.
PAGE_CASES = [
    ('TXT, single memos, ISO dates', dict(modes=ALL_MODES, form_id='form-txt', single_memos=True,
                                          iso=True),
     ['-s', '-b', '--iso-dates']),
    ('Peltora CSV, UTF-8, ISO dates', dict(modes=ALL_MODES, form_id='form-peltora', utf8=True, iso=True),
     ['-t', '2', '-u', '--iso-dates']),
    ('Excel CSV, memos only', dict(modes=[64], form_id='form-excel', iso=True),
     ['-t', '3', '-c', '7', '--iso-dates']),
    # Standard files write every memo as a file of its own; the Tarvic box
    # applies to them.
    ('standard files', dict(modes=ALL_MODES, form_id='form-standard'), ['-t', '4', '-b']),
    ('spreadsheet CSV, no single memos', dict(modes=ALL_MODES, form_id='form-spreadsheet',
                                              single_memos=False), ['-t', '5']),
    ('workbook', dict(modes=ALL_MODES, form_id='form-workbook'), ['-t', '6']),
]


def check_page_case(page, choices, arguments, stem='sample'):
    page.choose(WORK / 'in' / f'{stem}.jvb', **choices)
    name, messages, files, _ = page.export()
    assert name == f'{stem}.zip', name
    native_messages, native_files = native_export(arguments, stem)
    assert messages == native_messages, f'messages differ:\n{messages}\n{native_messages}'
    assert_same_files(native_files, files)


def check_page_regional_dates(page):
    # Dates and times as the browser's locale (en-US) gives them: the same
    # files as ISO's once the dates are read back.
    page.choose(WORK / 'in' / 'sample.jvb', ALL_MODES, 'form-txt', single_memos=True, iso=False)
    _, _, files, _ = page.export()
    assert any(US_DATE.search(data) for data in files.values()), 'no en-US date in the files'
    _, native_files = native_export(['-s', '-b', '--iso-dates'])
    assert_same_files(native_files, {name: as_iso(data) for name, data in files.items()})


def check_enable_rules(page):
    state = '''return ["single-memos", "tarvic-extensions", "export"].map((id) => {
                 const e = document.getElementById(id); return [e.disabled, !!e.checked]; })'''
    page.choose(WORK / 'in' / 'sample.jvb', [64], 'form-txt', single_memos=False)
    assert page.script(state) == [[False, False], [True, True], [False, False]]
    # Standard files: the memo box checked and greyed, the Tarvic box open;
    # TXT again gives the user's own choice back.
    page.element('form-standard').click()
    assert page.script(state) == [[True, True], [False, True], [False, False]]
    page.element('form-txt').click()
    assert page.script(state) == [[False, False], [True, True], [False, False]]
    # Peltora CSV writes no single memo files; no mode, no export.
    page.element('form-peltora').click()
    assert page.script(state)[:2] == [[True, False], [True, True]]
    page.element('modes-none').click()
    assert page.script(state)[2] == [True, False]


def check_keyboard(page):
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.keys import Keys
    page.open()
    page.script('document.activeElement.blur()')

    def press(*keys):
        ActionChains(page.driver).send_keys(*keys).perform()

    def focused():
        return page.script('const e = document.activeElement; return e.id || e.name || e.tagName')

    def tab_to(control):
        for _ in range(30):
            press(Keys.TAB)
            if focused() == control:
                return
        raise AssertionError(f'{control} not reached by Tab')

    # Tab reaches every control in order.
    seen = []
    for _ in range(25):
        press(Keys.TAB)
        seen.append(focused())
    for control in ['backup', 'mode', 'modes-all', 'modes-none', 'form-txt', 'single-memos',
                    'tarvic-extensions', 'utf8', 'dates-regional', 'messages']:
        assert control in seen, f'{control} not reached by Tab: {seen}'
    tab_to('backup')
    # The file dialog is the system's: the file goes into the focused input
    # as the dialog would put it there.
    page.element('backup').send_keys(str(WORK / 'in' / 'sample.jvb'))
    tab_to('modes-all')
    press(Keys.SPACE)
    tab_to('form-txt')
    press(Keys.ARROW_DOWN)  # Peltora CSV
    assert page.script('return document.getElementById("form-peltora").checked')
    tab_to('export')
    press(Keys.ENTER)
    page.wait(lambda: focused() == 'download')
    assert page.element('download').get_attribute('download') == 'sample.zip'


def check_drop(page):
    page.open()
    page.script('''
        const data = new DataTransfer();
        data.items.add(new File([new Uint8Array([1, 2, 3])], 'dropped.jvb'));
        const target = document.querySelector('footer');
        for (const type of ['dragover', 'drop'])
          target.dispatchEvent(new DragEvent(type, {dataTransfer: data, bubbles: true, cancelable: true}));
    ''')
    assert 'dropped.jvb' in page.element('backup-chosen').text, page.element('backup-chosen').text
    assert page.element('export').is_enabled()
    assert page.element('drop-overlay').get_attribute('hidden') is not None


def check_large_backup(page):
    # Heartbeats every 20 ms: a frozen page would leave a long gap.
    page.open()
    # The progress bar is read at each one: it must show the job between its
    # start and end.
    page.script('''window.heartbeat = {last: performance.now(), longest: 0, between: 0};
        setInterval(() => { const now = performance.now();
          heartbeat.longest = Math.max(heartbeat.longest, now - heartbeat.last);
          heartbeat.last = now;
          const value = document.getElementById('progress').value;
          if (value > 0 && value < 100) heartbeat.between += 1; }, 20);''')
    page.choose(WORK / 'in' / 'large.jvb', ALL_MODES, 'form-txt', iso=True)
    name, messages, files, seconds = page.export()
    longest = page.script('return heartbeat.longest')
    timings.append(f'page, 30 MB backup (TXT, every mode): {seconds:.2f} s to the download link; '
                   f'longest pause of the page {longest:.0f} ms')
    assert name == 'large.zip' and messages[-1] == 'Done.', messages[-3:]
    assert len(files) > 10
    assert longest < 1000, f'the page stood still for {longest:.0f} ms'
    assert page.script('return heartbeat.between') > 0, 'the progress bar showed no progress'


def check_german_dates():
    # A browser set to German: day.month.year and the decimal comma.
    page = Page('de-DE')
    try:
        page.open()
        page.choose(WORK / 'in' / 'sample.jvb', ALL_MODES, 'form-txt', iso=False)
        _, messages, files, _ = page.export()
        assert messages[-1] == 'Done.', messages
        text = b''.join(files.values())
        assert re.search(rb'\b\d\d\.\d\d\.\d{4}\b', text), 'no German date in the files'
        assert not US_DATE.search(text), 'an en-US date in the files'
        assert re.search(rb'\d,\d\d\b', files['sample/Expense.txt']), 'no decimal comma'
    finally:
        page.close()


def check_no_network(page):
    urls = page.network_requests()
    assert not urls, f'the page asked the network for {urls}'


def run_page_checks():
    page = Page()
    try:
        seconds = page.open()
        timings.append(f'page load (file://, worker ready): {seconds * 1000:.0f} ms; '
                       f'worker start {page.script("return window.varnexTimings.workerReady"):.0f} ms; '
                       f'varnex.html {Path(PAGE).stat().st_size} bytes')
        for name, choices, arguments in PAGE_CASES:
            check(f'page: {name}', lambda: check_page_case(page, choices, arguments))
        # The job ends at the cut with "Out of file": its messages, and the
        # files written up to there.
        check('page: a backup cut short', lambda: check_page_case(
            page, dict(modes=ALL_MODES, form_id='form-txt', single_memos=True, iso=True),
            ['-s', '-b', '--iso-dates'], 'cut'))
        started = time.monotonic()
        check('page: regional dates (en-US)', lambda: check_page_regional_dates(page))
        timings.append(f'page, sample (TXT, every mode): {time.monotonic() - started:.2f} s '
                       'from choosing to the ZIP downloaded')
        check('page: enable rules of the memo boxes and the button',
              lambda: check_enable_rules(page))
        check('page: keyboard only', lambda: check_keyboard(page))
        check('page: a file dropped on the page is chosen', lambda: check_drop(page))
        check('page: 30 MB backup without freezing', lambda: check_large_backup(page))
        check('page: no network request', lambda: check_no_network(page))
    finally:
        page.close()


def main():
    WORK.mkdir(parents=True, exist_ok=True)
    make_backups()
    for arguments in NODE_CASES:
        check('node: varnexcl ' + ' '.join(arguments), lambda: compare_programs(arguments))
    measure_node_speed()
    check('regional patterns from Intl', check_regional_patterns)
    run_page_checks()
    check('page: regional dates (de-DE)', check_german_dates)
    for line in timings:
        print('time ' + line)
    print(f"{results['passed']} passed, {results['failed']} failed")
    return 1 if results['failed'] else 0


if __name__ == '__main__':
    sys.exit(main())

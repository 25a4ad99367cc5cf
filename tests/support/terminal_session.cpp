/*
 * Starts a program on the slave side of a pseudo-terminal and keeps the master side, through which
 * keys go in and output comes back. Output read from the master is both stored as raw bytes and
 * fed to a libvterm screen, which the query methods then translate into text, DOS colours and a
 * cursor position. No thread reads in the background: output, and the program's end, are noticed
 * only while one of the waits pumps. A query therefore shows the screen as of the last pump, and a
 * test has to wait for something before it looks.
 */
#include "support/terminal_session.h"

#include "support/windows_launch.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>
#include <vterm.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace testsupport {
namespace {

// How long one pump waits for output before a condition is looked at again.
constexpr std::chrono::milliseconds kPumpSlice{20};

// The lead byte tells the length and each later byte carries six bits. U+2500 takes the three-byte
// branch: 0xE0|2, 0x80|0x14, 0x80|0, which is E2 94 80.
void appendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The text of one cell as UTF-8 (a blank when empty).
std::string cellText(VTermScreen* screen, int column, int row) {
    VTermScreenCell cell{};
    // Callers count columns and rows from 1, libvterm from 0, and VTermPos takes the row first.
    vterm_screen_get_cell(screen, VTermPos{row - 1, column - 1}, &cell);
    if (cell.chars[0] == 0)
        return " ";
    std::string text;
    // A cell can hold a base character followed by combining ones; the list ends at the first zero
    // or when the array is full.
    for (uint32_t code : cell.chars) {
        if (code == 0)
            break;
        appendUtf8(text, code);
    }
    return text;
}

// Every row right-trimmed, joined by "\n".
std::string screenTextOf(VTermScreen* screen, int rows, int columns) {
    std::string text;
    for (int row = 1; row <= rows; ++row) {
        std::string line;
        for (int column = 1; column <= columns; ++column)
            line += cellText(screen, column, row);
        // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
        // erased.
        line.erase(line.find_last_not_of(' ') + 1);
        // The line end goes between rows, not after the last: 25 rows give 24 of them, even when
        // the lower rows are empty.
        if (row > 1)
            text += '\n';
        text += line;
    }
    return text;
}

// ANSI colour index 0..15 to DOS colour 0..15: the programs write DOS blue (1)
// as ANSI blue (4), DOS red (4) as ANSI red (1), and so on; bright ones alike.
constexpr std::array<int, 8> kDosFromAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

// Compares the local, input and output flags and the two settings that govern reads outside line
// mode. Control flags and the other control characters do not count as a difference.
bool sameModes(const termios& a, const termios& b) {
    return a.c_lflag == b.c_lflag && a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag &&
           a.c_cc[VMIN] == b.c_cc[VMIN] && a.c_cc[VTIME] == b.c_cc[VTIME];
}

// A write may take only part of the data, so the loop moves on by what was accepted. An
// interrupted write is tried again at once, a full descriptor after up to 100 ms of waiting for
// room.
void writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN) {
                pollfd descriptor{fd, POLLOUT, 0};
                poll(&descriptor, 1, 100);
                continue;
            }
            return;  // the program has gone; its end is reported by waitForExit
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

}  // namespace

// The arrows, Home and End use the forms of the normal cursor key mode, whatever mode the program
// has asked for. Ctrl-C is just the byte 3: the terminal turns it into SIGINT while its signal
// keys are on, and a raw-mode program reads it as a byte.
std::string_view keyBytes(Key key) {
    switch (key) {
        case Key::Enter:
            return "\r";
        case Key::Esc:
            return "\x1b";
        case Key::Space:
            return " ";
        case Key::Backspace:
            return "\x7f";
        case Key::Up:
            return "\x1b[A";
        case Key::Down:
            return "\x1b[B";
        case Key::PageUp:
            return "\x1b[5~";
        case Key::PageDown:
            return "\x1b[6~";
        case Key::Home:
            return "\x1b[H";
        case Key::End:
            return "\x1b[F";
        case Key::F1:
            return "\x1bOP";
        case Key::F2:
            return "\x1bOQ";
        case Key::F10:
            return "\x1b[21~";
        case Key::CtrlC:
            return "\x03";
    }
    return "";
}

// Owns the child process, both pty descriptors and the emulator. The -1 and null defaults mean
// "not acquired yet", so a constructor that throws halfway still releases exactly what it had
// obtained. The emulator's callback holds a pointer to this object, so it must keep its address.
struct TerminalSession::State {
    int rows = 25, columns = 80;
    pid_t pid = -1;
    int master = -1;
    // The parent keeps the slave open: its modes can then be read after the
    // program ends, and output written just before the end stays readable.
    int slave = -1;
    VTerm* vt = nullptr;
    VTermScreen* screen = nullptr;
    std::string output;
    bool exited = false;
    int status = -1;
    bool wineConsole = false;  // the program is a Windows one, started under Wine
    termios modesBefore{};
    termios modesAfter{};

    ~State() {
        // The pid test matters after a failed fork, since kill with -1 would signal every process
        // it may reach. A program already reaped is left alone because its number may belong to
        // another process by now; a running one is killed and reaped so that no zombie stays.
        if (pid > 0 && !exited) {
            kill(pid, SIGKILL);
            int ignored = 0;
            waitpid(pid, &ignored, 0);
        }
        if (master >= 0)
            close(master);
        if (slave >= 0)
            close(slave);
        if (vt != nullptr)
            vterm_free(vt);
    }

    VTermScreenCell cell(int column, int row) const {
        VTermScreenCell result{};
        if (row < 1 || row > rows || column < 1 || column > columns)
            return result;
        vterm_screen_get_cell(screen, VTermPos{row - 1, column - 1}, &result);
        return result;
    }

    // Gives 0..15, or -1 for a colour outside the sixteen. The defaults are tested first, as they
    // count as light grey on black whatever value they carry. Bright colours use the same table
    // plus 8: ANSI 9, bright red, becomes 8 + 4 = 12.
    int dosColour(VTermColor colour, bool foreground) const {
        if (foreground && VTERM_COLOR_IS_DEFAULT_FG(&colour))
            return 7;
        if (!foreground && VTERM_COLOR_IS_DEFAULT_BG(&colour))
            return 0;
        if (VTERM_COLOR_IS_INDEXED(&colour)) {
            int index = colour.indexed.idx;
            if (index < 8)
                return kDosFromAnsi[static_cast<std::size_t>(index)];
            if (index < 16)
                return 8 + kDosFromAnsi[static_cast<std::size_t>(index - 8)];
            return -1;
        }
        // An RGB colour counts when it is one of the sixteen palette colours.
        for (int index = 0; index < 16; ++index) {
            VTermColor entry{};
            vterm_state_get_palette_color(vterm_obtain_state(vt), index, &entry);
            // The entry is turned into plain RGB so that its components can be compared; the
            // lowest matching index wins.
            vterm_state_convert_color_to_rgb(vterm_obtain_state(vt), &entry);
            if (entry.rgb.red == colour.rgb.red && entry.rgb.green == colour.rgb.green &&
                entry.rgb.blue == colour.rgb.blue) {
                return index < 8 ? kDosFromAnsi[static_cast<std::size_t>(index)]
                                 : 8 + kDosFromAnsi[static_cast<std::size_t>(index - 8)];
            }
        }
        return -1;
    }

    // Answers of the emulator (cursor position reports and the like) go back to the program.
    static void sendToProgram(const char* bytes, std::size_t length, void* user) {
        // The emulator calls this from within vterm_input_write, so replies leave while readOutput
        // is running. A program that asks for the cursor position would otherwise wait for an
        // answer.
        writeAll(static_cast<State*>(user)->master, bytes, length);
    }

    // Runs once, after waitpid has reaped the program. Setting exited keeps pump and the
    // destructor from waiting for that pid again, and the modes are read through the slave that
    // the parent still holds.
    void takeStatus(int waitStatus) {
        exited = true;
        status = detail::statusFromWait(waitStatus);
        tcgetattr(slave, &modesAfter);
    }

    // Reads whatever the program has written, waiting at most `wait` for the first byte.
    void readOutput(std::chrono::milliseconds wait) {
        int timeout = static_cast<int>(wait.count());
        for (;;) {
            pollfd descriptor{master, POLLIN, 0};
            int ready = poll(&descriptor, 1, timeout);
            if (ready < 0 && errno == EINTR)
                continue;
            // Returns on a timeout, an error or a hang-up with nothing left to read.
            if (ready <= 0 || (descriptor.revents & POLLIN) == 0)
                return;
            char chunk[4096];
            ssize_t got = ::read(master, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return;
            std::string piece(chunk, static_cast<std::size_t>(got));
            // Filtered before the bytes are stored and drawn, so that output() and the screen
            // agree.
            if (wineConsole)
                piece = withoutWineMessages(std::move(piece));
            output += piece;
            // The emulator keeps its parsing state between calls, so a chunk may end in the middle
            // of an escape sequence or a UTF-8 character.
            vterm_input_write(vt, piece.data(), piece.size());
            timeout = 0;  // drain what is there, then return
        }
    }
};

// Throws std::runtime_error when the pty or the child cannot be created. The launch data and the
// emulator are built before the fork, which leaves the child only the terminal set-up and the
// exec.
TerminalSession::TerminalSession(const std::string& program, SessionOptions options)
    : state_(std::make_unique<State>()) {
    State& state = *state_;
    state.rows = options.rows;
    state.columns = options.columns;

    bool termGiven = false;
    for (const auto& [name, value] : options.environment)
        termGiven |= name == "TERM";
    if (!termGiven)
        options.environment.emplace_back("TERM", "xterm-256color");
    // launchWords puts another word in front only when the program is to run under Wine.
    state.wineConsole = launchWords(program, {}).front() != program;
    detail::Launch launch(program, options.args, options.workingDirectory, options.environment);

    winsize size{};
    size.ws_row = static_cast<unsigned short>(options.rows);
    size.ws_col = static_cast<unsigned short>(options.columns);
    if (openpty(&state.master, &state.slave, nullptr, nullptr, &size) != 0) {
        throw std::runtime_error(std::string("openpty: ") + std::strerror(errno));
    }
    // Keeps these descriptors out of every program the tests start; a stray copy would hold the
    // terminal open after this session has closed it.
    fcntl(state.master, F_SETFD, FD_CLOEXEC);
    fcntl(state.slave, F_SETFD, FD_CLOEXEC);
    // The reference for terminalModesRestored, taken before the program can change anything.
    tcgetattr(state.slave, &state.modesBefore);

    state.vt = vterm_new(options.rows, options.columns);
    vterm_set_utf8(state.vt, 1);
    vterm_output_set_callback(state.vt, State::sendToProgram, &state);
    state.screen = vterm_obtain_screen(state.vt);
    vterm_screen_reset(state.screen, 1);

    state.pid = fork();
    if (state.pid < 0)
        throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (state.pid == 0) {
        close(state.master);
        // login_tty makes the slave the controlling terminal and stdin, stdout, stderr.
        int slave = dup(state.slave);
        // _exit skips the exit handlers and the buffered output that the child copied from the
        // test process.
        if (login_tty(slave) != 0)
            _exit(127);
        launch.execInChild();
    }
}

TerminalSession::~TerminalSession() = default;

void TerminalSession::type(std::string_view bytes) {
    if (state_->wineConsole) {
        // Wine's console takes the terminal out of line mode only once the
        // program reads its console: keys typed before would be echoed and
        // edited by the terminal itself (Enter arriving as Ctrl-J, Ctrl-C
        // echoed as ^C into the page). A real console queues them; here the
        // test waits for the switch. A program that never reads (a screen
        // that only plays its tune) never switches: Ctrl-C, a break in either
        // mode, goes after a short wait.
        const auto wait = bytes == "\x03" ? 1s : 10s;
        // The result is ignored on purpose: when the time runs out, the bytes are sent all the
        // same. The wait pumps, so output keeps being read meanwhile.
        waitUntil(
            [&] {
                termios modes{};
                return state_->exited ||
                       (tcgetattr(state_->slave, &modes) == 0 && (modes.c_lflag & ICANON) == 0);
            },
            wait);
    }
    writeAll(state_->master, bytes.data(), bytes.size());
}

// Reaches the started process alone, whereas a typed Ctrl-C goes to the terminal's whole
// foreground process group.
void TerminalSession::sendSignal(int signalNumber) {
    kill(state_->pid, signalNumber);
}

void TerminalSession::press(Key key) {
    type(keyBytes(key));
}

void TerminalSession::pump(std::chrono::milliseconds slice) {
    State& state = *state_;
    state.readOutput(slice);
    if (!state.exited) {
        int waitStatus = 0;
        pid_t done = waitpid(state.pid, &waitStatus, WNOHANG);
        if (done == state.pid) {
            // The program may have written between the first read and its end, so the rest is
            // drained before the exit is recorded. A condition that sees exited then also sees the
            // final screen.
            state.readOutput(std::chrono::milliseconds(0));
            state.takeStatus(waitStatus);
        }
    }
}

bool TerminalSession::waitUntil(const std::function<bool()>& condition,
                                std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Pumping without a wait first lets a condition that already holds return at once, and has
        // it checked at least once even with a zero timeout. The deadline is looked at only after
        // the condition, so a wait can overrun by about one slice.
        pump(std::chrono::milliseconds(0));
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        pump(kPumpSlice);
    }
}

bool TerminalSession::waitForText(std::string_view utf8, std::chrono::milliseconds timeout) {
    // Only the present screen is searched, so text that has scrolled away is missed, and text that
    // wraps matches only with the "\n" between its rows.
    return waitUntil([&] { return screenText().find(utf8) != std::string::npos; }, timeout);
}

std::string TerminalSession::character(int column, int row) const {
    if (row < 1 || row > state_->rows || column < 1 || column > state_->columns)
        return " ";
    return cellText(state_->screen, column, row);
}

// Keeps the trailing blanks. The length in bytes can exceed the number of columns, as "─" takes
// three; a row outside the screen reads as all blanks.
std::string TerminalSession::row(int row) const {
    std::string text;
    for (int column = 1; column <= state_->columns; ++column)
        text += character(column, row);
    return text;
}

std::string TerminalSession::screenText() const {
    return screenTextOf(state_->screen, state_->rows, state_->columns);
}

std::vector<std::string> TerminalSession::screensAfterEach(std::string_view marker) const {
    // A second emulator leaves the live screen untouched. It has no output callback, so queries in
    // the replayed bytes are not answered to the program again.
    VTerm* replay = vterm_new(state_->rows, state_->columns);
    vterm_set_utf8(replay, 1);
    VTermScreen* screen = vterm_obtain_screen(replay);
    vterm_screen_reset(screen, 1);
    std::vector<std::string> screens;
    const std::string& bytes = state_->output;
    std::size_t done = 0;
    // An empty marker would match forever without advancing, so it yields no screens. The search
    // resumes behind the last match, so overlapping markers count once: "aa" is found once in
    // "aaa".
    for (std::size_t at = bytes.find(marker); at != std::string::npos && !marker.empty();
         at = bytes.find(marker, done)) {
        const std::size_t end = at + marker.size();
        vterm_input_write(replay, bytes.data() + done, end - done);
        screens.push_back(screenTextOf(screen, state_->rows, state_->columns));
        done = end;
    }
    vterm_free(replay);
    return screens;
}

int TerminalSession::attribute(int column, int row) const {
    VTermScreenCell cell = state_->cell(column, row);
    int foreground = state_->dosColour(cell.fg, true);
    int background = state_->dosColour(cell.bg, false);
    // Swapped after the translation, because the default colours mean 7 as foreground but 0 as
    // background: plain 0x07 in reverse becomes 0x70. Red on blue gives 1 * 16 + 4 = 0x14.
    if (cell.attrs.reverse)
        std::swap(foreground, background);
    if (foreground < 0 || background < 0)
        return -1;
    return background * 16 + foreground;
}

bool TerminalSession::bold(int column, int row) const {
    return state_->cell(column, row).attrs.bold != 0;
}

std::pair<int, int> TerminalSession::cursor() const {
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(state_->vt), &position);
    return {position.col + 1, position.row + 1};
}

// Once the program has ended, further calls give the same status again.
int TerminalSession::waitForExit(std::chrono::milliseconds timeout) {
    if (!waitUntil([&] { return state_->exited; }, timeout))
        return -1;
    return state_->status;
}

bool TerminalSession::exited() const {
    return state_->exited;
}

bool TerminalSession::terminalModesRestored() const {
    // False while the program runs, since modesAfter is filled in only at its end.
    return state_->exited && sameModes(state_->modesBefore, state_->modesAfter);
}

std::string TerminalSession::output() const {
    return state_->output;
}

}  // namespace testsupport

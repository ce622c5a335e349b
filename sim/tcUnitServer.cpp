// The unit's socket loop: accept, read, write with faults, meters, saving and front-panel commands.
#include "sim/tcUnitServer.h"

#include "link/tcMessages.h"
#include "link/tcWire.h"
#include "model/tcParamDesc.h"
#include "sim/tcUnitLog.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr int kMeterPeriodMs = 100; // 10 blocks a second
constexpr int kSaveEveryMs = 1000;
// While answers keep being journalled (a console storing presets), the synced save waits for a quiet
// second, but never longer than this.
constexpr int kSaveAtLeastEveryMs = 10000;
constexpr int kRecvChunk = 8192;
// What the unit queues for one console: past it the console's requests wait unread until it takes its
// answers (a console that asks and never reads would otherwise grow the unit without limit).
constexpr size_t kAnswerQueueLimit = 1 << 20;
// Each wrong login of the last minute (on any connection) delays the answer to the next wrong one by
// this much, up to the cap; a right password is answered at once.
constexpr int64_t kWrongLoginWindowMs = 60000;
constexpr int64_t kWrongLoginDelayStepMs = 250;
constexpr int64_t kWrongLoginDelayCapMs = 3000;

int64_t now_ms()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool set_nonblocking(int fd)
{
    int flags = fcntl(fd, F_GETFL, 0);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

std::string peer_text(const sockaddr_in& a)
{
    char ip[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &a.sin_addr, ip, sizeof(ip));
    return std::string(ip) + ":" + std::to_string(ntohs(a.sin_port));
}

// "A" .. "H" or "0" .. "7".
int parse_processor(const std::string& t)
{
    if (t.size() == 1 && t[0] >= 'A' && t[0] <= 'H')
        return t[0] - 'A';
    if (t.size() == 1 && t[0] >= 'a' && t[0] <= 'h')
        return t[0] - 'a';
    if (t.size() == 1 && t[0] >= '0' && t[0] <= '7')
        return t[0] - '0';
    return -1;
}

// A parameter id in hexadecimal, "0x0102" or "0102".
bool parse_id(const std::string& t, uint16_t& id)
{
    char* end = nullptr;
    unsigned long v = std::strtoul(t.c_str(), &end, 16);
    if (t.empty() || *end != 0 || v > 0xFFFF)
        return false;
    id = static_cast<uint16_t>(v);
    return true;
}

const char* kPanelHelp = "commands:\n"
                         "  set P ID VALUE   processor P (A-H) parameter ID (hex, e.g. 0x0102) to VALUE\n"
                         "  global ID VALUE  global parameter (0x8001) to VALUE\n"
                         "  get P ID         show processor P's parameter ID\n"
                         "  recall P N       processor P takes preset N (1-80)\n"
                         "  drop             close the console's connection\n"
                         "  save             write the state file now\n"
                         "  quit             stop the unit\n";
} // namespace

tcUnitServer::tcUnitServer(tcUnitState& state, const tcUnitConfig& config) : m_state(state), m_config(config)
{
    if (::pipe(m_wake) == 0) {
        set_nonblocking(m_wake[0]);
        set_nonblocking(m_wake[1]);
    }
    m_panel_open = config.panel;
}

tcUnitServer::~tcUnitServer()
{
    if (m_client >= 0)
        ::close(m_client);
    if (m_listen >= 0)
        ::close(m_listen);
    for (int fd : m_wake)
        if (fd >= 0)
            ::close(fd);
}

int tcUnitServer::open(std::string& error)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(m_config.port));
    if (inet_pton(AF_INET, m_config.listen.c_str(), &a.sin_addr) != 1) {
        error = "bad listen address " + m_config.listen;
        return -1;
    }
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int on = 1;
    if (m_listen < 0 || ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on)) != 0 ||
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0 ||
        ::listen(m_listen, SOMAXCONN) != 0 || !set_nonblocking(m_listen)) {
        error = "cannot listen on " + m_config.listen + ":" + std::to_string(m_config.port) + ": " +
                std::strerror(errno);
        return -1;
    }
    socklen_t len = sizeof(a);
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
    m_port = ntohs(a.sin_port);
    return 0;
}

void tcUnitServer::stop()
{
    char b = 1;
    ssize_t n = ::write(m_wake[1], &b, 1);
    (void)n; // a full pipe already holds a stop request
}

int64_t tcUnitServer::next_wake(int64_t now) const
{
    int64_t wake = now + 1000;
    if (m_session && m_session->meters_on())
        wake = std::min(wake, m_next_meter);
    if (!m_out.empty())
        wake = std::min(wake, m_out.front().due_ms);
    if (!m_config.state_path.empty() && (m_state.dirty() || m_unsynced))
        wake = std::min(wake, save_due());
    if (m_client >= 0 && m_session) {
        if (!m_session->logged_in())
            wake = std::min(wake, login_due());
        else
            wake = std::min(wake, m_last_heard_ms + m_config.idle_limit_ms);
        if (m_write_stuck_ms >= 0)
            wake = std::min(wake, m_write_stuck_ms + m_config.idle_limit_ms);
    }
    return wake;
}

int tcUnitServer::run()
{
    bool stopping = false;
    while (!stopping) {
        int64_t now = now_ms();
        int timeout = static_cast<int>(std::max<int64_t>(0, next_wake(now) - now));
        pollfd p[4] = {{m_wake[0], POLLIN, 0}, {m_listen, POLLIN, 0}, {-1, 0, 0}, {-1, 0, 0}};
        bool paused = reading_paused();
        // While its requests wait unread the console counts as heard: the idle limit then watches
        // whether it reads.
        if (paused)
            m_last_heard_ms = now;
        if (m_client >= 0) {
            p[2].fd = m_client;
            p[2].events = paused ? 0 : POLLIN;
            if (!m_out.empty() && m_out.front().due_ms <= now)
                p[2].events |= POLLOUT;
        }
        if (m_panel_open)
            p[3] = {STDIN_FILENO, POLLIN, 0};
        int n = ::poll(p, 4, timeout);
        if (n < 0 && errno != EINTR) {
            unit_log::line("poll failed: %s", std::strerror(errno));
            break;
        }
        if (n > 0) {
            if (p[0].revents & POLLIN)
                stopping = true;
            if (p[1].revents & POLLIN)
                accept_console();
            bool client = m_client >= 0 && p[2].fd == m_client;
            // A console gone for good while its requests wait has nothing more to be read or answered.
            if (client && paused && (p[2].revents & (POLLHUP | POLLERR)))
                close_console("the console closed the connection");
            else if (client && (p[2].revents & (POLLIN | POLLHUP | POLLERR)))
                read_console();
            if (p[3].fd >= 0 && (p[3].revents & (POLLIN | POLLHUP | POLLERR)))
                read_panel();
        }
        now = now_ms();
        tick_meters(now);
        if (m_client >= 0)
            write_console();
        if (m_session && m_session->holding() && !answers_full())
            m_session->run_held();
        check_deadlines(now);
        if (!m_config.state_path.empty() && (m_state.dirty() || m_unsynced) && now >= save_due())
            save_state();
        m_ended_sessions.clear();
    }
    if (m_client >= 0)
        close_console("the unit stops");
    m_ended_sessions.clear();
    save_state();
    unit_log::line("stopped");
    return m_save_failed ? 1 : 0;
}

void tcUnitServer::accept_console()
{
    sockaddr_in peer{};
    socklen_t len = sizeof(peer);
    int fd = ::accept4(m_listen, reinterpret_cast<sockaddr*>(&peer), &len, SOCK_CLOEXEC);
    if (fd < 0)
        return;
    if (m_client >= 0) {
        // One console at a time; a second one is told at once rather than left hanging. A console that
        // retries at once would write a line per attempt, so the line comes at most once a second.
        int held = 0;
        if (m_refusal_log.pass(now_ms(), held))
            unit_log::line("console %s refused: another console is connected (%d more refused since the "
                           "last such line)",
                           peer_text(peer).c_str(), held);
        ::close(fd);
        return;
    }
    int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    // A console that vanished without closing (power cut, cable pulled) must not hold the one console
    // place for ever: keep-alive probes find it gone after about a minute of silence.
    int idle = 30, interval = 10, probes = 3;
    ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof(on));
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof(idle));
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof(interval));
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &probes, sizeof(probes));
    set_nonblocking(fd);
    m_client = fd;
    ++m_connections;
    m_out.clear();
    m_out_bytes = 0;
    m_meters_waiting = 0;
    m_full_logged = false;
    m_last_due = 0;
    m_frames_sent = 0;
    m_dropping = false;
    m_meter_start = m_next_meter = m_connected_ms = m_last_heard_ms = now_ms();
    m_frames_heard = 0;
    m_write_stuck_ms = -1;
    m_wrong_logins = 0;
    m_answer_delay_ms = 0;
    m_close_after_answer = nullptr;
    unit_log::line("console connected from %s (connection %d)", peer_text(peer).c_str(), m_connections);
    tcUnitBehaviour behaviour;
    behaviour.picture_on_connect = m_config.picture_on_connect;
    behaviour.silent_presets = m_config.faults.silent_presets;
    m_session = std::make_unique<tcUnitSession>(m_state, *this, behaviour);
    m_session->start();
}

void tcUnitServer::close_console(const char* why)
{
    if (m_client < 0)
        return;
    // Logged first: whoever sees the connection end finds the reason already written.
    unit_log::line("console disconnected: %s", why);
    ::shutdown(m_client, SHUT_RDWR);
    ::close(m_client);
    m_client = -1;
    if (m_session) {
        m_session->end();
        m_ended_sessions.push_back(std::move(m_session));
    }
    m_out.clear();
    m_out_bytes = 0;
    m_meters_waiting = 0;
}

bool tcUnitServer::answers_full() const
{
    return m_out_bytes >= kAnswerQueueLimit;
}

bool tcUnitServer::reading_paused() const
{
    return m_session && (m_session->holding() || answers_full());
}

void tcUnitServer::read_console()
{
    uint8_t buffer[kRecvChunk];
    ssize_t n = ::recv(m_client, buffer, sizeof(buffer), 0);
    if (n > 0) {
        m_session->receive(buffer, static_cast<int>(n));
        if (m_session && m_session->frames_received() != m_frames_heard) {
            m_frames_heard = m_session->frames_received();
            m_last_heard_ms = now_ms();
        }
        return;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return;
    close_console(n == 0 ? "the console closed the connection" : std::strerror(errno));
}

void tcUnitServer::write_console()
{
    int64_t now = now_ms();
    while (m_client >= 0 && !m_out.empty() && m_out.front().due_ms <= now) {
        tcChunk& c = m_out.front();
        ssize_t n = c.bytes.empty()
                        ? 0
                        : ::send(m_client, c.bytes.data() + c.sent, c.bytes.size() - c.sent, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
                if (m_write_stuck_ms < 0)
                    m_write_stuck_ms = now;
                return; // poll waits for room
            }
            close_console(std::strerror(errno));
            return;
        }
        m_write_stuck_ms = -1;
        c.sent += static_cast<size_t>(n);
        if (c.sent < c.bytes.size())
            return;
        const char* close_after = c.close_after;
        m_out_bytes -= c.bytes.size() + sizeof(tcChunk);
        m_meters_waiting -= c.meter ? 1 : 0;
        m_out.pop_front();
        if (close_after) {
            close_console(close_after);
            return;
        }
    }
}

uint32_t tcUnitServer::random()
{
    m_seed ^= m_seed << 13;
    m_seed ^= m_seed >> 17;
    m_seed ^= m_seed << 5;
    return m_seed;
}

void tcUnitServer::push_chunk(tcChunk chunk)
{
    m_out_bytes += chunk.bytes.size() + sizeof(tcChunk);
    m_meters_waiting += chunk.meter ? 1 : 0;
    m_out.push_back(std::move(chunk));
}

void tcUnitServer::queue(const uint8_t* bytes, size_t length, int64_t due, bool meter)
{
    for (size_t done = 0; done < length;) {
        // Split: one byte a quarter of the time, otherwise up to 16.
        size_t size = !m_config.faults.split ? length : (random() % 4 == 0) ? 1 : 1 + random() % 16;
        size = std::min(size, length - done);
        push_chunk({std::vector<uint8_t>(bytes + done, bytes + done + size), 0, due, meter, nullptr});
        done += size;
    }
    if (answers_full() && !m_full_logged) {
        m_full_logged = true;
        unit_log::line("the console does not take its answers: %zu KB wait, its requests wait until it reads",
                       m_out_bytes / 1024);
    }
}

// Junk the console's receiver must skip: no sync pair that could start a frame, and no 0xA5 at the end
// that would pair with the next frame's first byte; a quarter of the time a header with an impossible
// length (4 or 1201) comes first.
void tcUnitServer::add_garbage(int64_t due)
{
    uint8_t junk[16];
    size_t n = 0;
    switch (random() % 8) {
    case 0: {
        const uint8_t bad[4] = {0xA5, 0xA5, 0x04, 0x00};
        std::memcpy(junk, bad, 4);
        n = 4;
        break;
    }
    case 1: {
        const uint8_t bad[4] = {0xA5, 0xA5, 0xB1, 0x04};
        std::memcpy(junk, bad, 4);
        n = 4;
        break;
    }
    default:
        break;
    }
    size_t extra = 1 + random() % 10;
    for (size_t i = 0; i < extra; ++i) {
        uint8_t b = static_cast<uint8_t>(random());
        if (i % 3 == 0)
            b = kFrameSyncByte; // lone sync bytes are the interesting case
        if (b == kFrameSyncByte && n > 0 && junk[n - 1] == kFrameSyncByte)
            b = 0x5A;
        junk[n++] = b;
    }
    if (junk[n - 1] == kFrameSyncByte)
        junk[n - 1] = 0x00;
    queue(junk, n, due, false);
}

void tcUnitServer::send_frame(const uint8_t* frame, int length, bool meter)
{
    if (m_client < 0 || m_dropping)
        return;
    int64_t now = now_ms();
    // A block still waiting to go out (slow reader or long delay) is not joined by another one.
    if (meter && m_meters_waiting > 0)
        return;
    if (!meter && m_config.faults.drop_after > 0 && m_frames_sent++ == m_config.faults.drop_after) {
        // The connection goes down where the next frame would have gone out, once the frames before it
        // are written: a console sees exactly drop_after whole frames, the last one with time to spare.
        m_dropping = true;
        unit_log::line("dropping the connection after %d frames (--drop-after)", m_config.faults.drop_after);
        push_chunk({{}, 0, std::max(now, m_last_due), false, "dropped on purpose"});
        write_console();
        return;
    }
    int64_t due = std::max(now, m_last_due) + (meter ? 0 : m_config.faults.delay_ms + m_answer_delay_ms);
    m_last_due = due;
    if (!meter)
        m_answer_delay_ms = 0;
    if (m_config.faults.garbage)
        add_garbage(due);
    queue(frame, static_cast<size_t>(length), due, meter);
    if (!meter && m_close_after_answer) {
        // Too many wrong logins: the connection ends once this answer is out, and says nothing more.
        push_chunk({{}, 0, due, false, m_close_after_answer});
        m_close_after_answer = nullptr;
        m_dropping = true;
    }
    write_console();
}

void tcUnitServer::login_checked(bool accepted)
{
    if (accepted)
        return;
    int64_t now = now_ms();
    while (!m_recent_failures.empty() && now - m_recent_failures.front() > kWrongLoginWindowMs)
        m_recent_failures.pop_front();
    m_answer_delay_ms = std::min<int64_t>(
        kWrongLoginDelayCapMs, kWrongLoginDelayStepMs * static_cast<int64_t>(m_recent_failures.size()));
    m_recent_failures.push_back(now);
    ++m_wrong_logins;
    m_last_wrong_ms = now;
    if (m_wrong_logins >= m_config.max_wrong_logins)
        m_close_after_answer = "too many wrong logins";
    int held = 0;
    if (m_wrong_login_log.pass(now, held))
        unit_log::line("login rejected (wrong password; %d more rejected since the last such line)", held);
}

int64_t tcUnitServer::login_due() const
{
    return m_wrong_logins == 0 ? m_connected_ms + m_config.login_deadline_ms
                               : m_last_wrong_ms + m_config.login_retry_ms;
}

void tcUnitServer::check_deadlines(int64_t now)
{
    if (m_client < 0 || !m_session)
        return;
    char why[96];
    // A console that reads nothing is named so first: its requests then wait unread, so it is not heard
    // either.
    if (!m_session->logged_in() && now >= login_due() && m_wrong_logins == 0)
        std::snprintf(why, sizeof(why), "no login within %d ms", m_config.login_deadline_ms);
    else if (!m_session->logged_in() && now >= login_due())
        std::snprintf(why, sizeof(why), "no login within %d ms of a wrong one", m_config.login_retry_ms);
    else if (m_write_stuck_ms >= 0 && now - m_write_stuck_ms >= m_config.idle_limit_ms)
        std::snprintf(why, sizeof(why), "the console read nothing for %d ms", m_config.idle_limit_ms);
    else if (m_session->logged_in() && now - m_last_heard_ms >= m_config.idle_limit_ms)
        std::snprintf(why, sizeof(why), "nothing heard from the console for %d ms", m_config.idle_limit_ms);
    else
        return;
    close_console(why);
}

void tcUnitServer::tick_meters(int64_t now)
{
    if (!m_session || !m_session->meters_on() || now < m_next_meter)
        return;
    m_session->send_meter_block(static_cast<double>(now - m_meter_start) / 1000.0);
    m_next_meter += kMeterPeriodMs;
    if (m_next_meter <= now) // fell far behind (stopped process): restart the clock instead of bursting
        m_next_meter = now + kMeterPeriodMs;
}

int64_t tcUnitServer::save_due() const
{
    return std::min(std::max(m_last_save, m_last_journal) + kSaveEveryMs, m_last_save + kSaveAtLeastEveryMs);
}

bool tcUnitServer::keep_changes()
{
    // What the console is told has happened has happened: a store (or any change it answers) is in the
    // state's journal before the answer leaves, so a killed unit keeps it; the periodic save puts it on
    // the disk within a second (a sync per answer would make storing 80 presets take seconds). Changes
    // nobody is told about wait for the periodic save.
    return save_state(true);
}

bool tcUnitServer::save_state(bool quick)
{
    if (m_config.state_path.empty() || (quick ? !m_state.dirty() : !m_state.dirty() && !m_unsynced))
        return true;
    std::string error;
    if (!quick)
        m_last_save = now_ms();
    int result =
        quick ? m_state.journal(m_config.state_path, error) : m_state.save(m_config.state_path, error);
    if (result != 0) {
        if (!m_save_failed)
            unit_log::line("state not saved: %s (changes a console asks for are refused, not answered, "
                           "until it can be written)",
                           error.c_str());
        m_save_failed = true;
        return false;
    }
    // A journal record getting through says little while the synced save fails: the trouble ends (and is
    // logged again when it comes back) with a synced save.
    if (m_save_failed && !quick)
        unit_log::line("state saved again to %s", m_config.state_path.c_str());
    m_save_failed = m_save_failed && quick;
    if (quick)
        m_last_journal = now_ms();
    m_unsynced = quick;
    return true;
}

void tcUnitServer::read_panel()
{
    char buffer[1024];
    ssize_t n = ::read(STDIN_FILENO, buffer, sizeof(buffer));
    if (n <= 0) {
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        m_panel_open = false; // end of input: the unit goes on without a panel
        return;
    }
    m_panel_line.append(buffer, static_cast<size_t>(n));
    size_t eol;
    while ((eol = m_panel_line.find('\n')) != std::string::npos) {
        std::string line = m_panel_line.substr(0, eol);
        m_panel_line.erase(0, eol + 1);
        std::string answer = panel_command(line);
        if (answer == "quit") {
            stop();
            answer = "stopping";
        }
        std::printf("%s\n", answer.c_str());
        std::fflush(stdout);
    }
    if (m_panel_line.size() > 4096)
        m_panel_line.clear();
}

std::string tcUnitServer::panel_command(const std::string& line)
{
    std::istringstream in(line);
    std::string cmd;
    in >> cmd;
    if (cmd.empty())
        return "";
    if (cmd == "help")
        return kPanelHelp;
    if (cmd == "quit")
        return "quit";
    if (cmd == "drop") {
        if (m_client < 0)
            return "no console connected";
        close_console("dropped from the panel");
        return "ok";
    }
    if (cmd == "save") {
        if (m_config.state_path.empty())
            return "no state file (--state)";
        m_state.mark_dirty();
        save_state();
        return m_save_failed ? "save failed" : "ok";
    }
    if (cmd == "set" || cmd == "global") {
        std::string ptext, idtext;
        double value = 0;
        if (cmd == "set")
            in >> ptext;
        in >> idtext >> value;
        int processor = cmd == "set" ? parse_processor(ptext) : 0;
        uint16_t pid = 0;
        if (in.fail() || processor < 0 || !parse_id(idtext, pid))
            return cmd == "set" ? "usage: set P ID VALUE" : "usage: global ID VALUE";
        if (cmd == "global") {
            if (pid == kIdRemotePw)
                return "the password is set with --password";
            uint8_t type = global_param_type(pid);
            if (type == kNoParamType)
                return "no such global";
            apply_wire_value(m_state.globals(), pid, type, static_cast<uint32_t>(value), kSourceUnit);
            m_state.mark_dirty();
            if (m_session)
                m_session->report_globals();
            return "ok: " + std::string(m_state.globals().current_text(pid).c_str());
        }
        uint8_t type = param_type(pid);
        if (type == kNoParamType)
            return "no such parameter";
        SETTINGS& set = m_state.processor(processor);
        if (type == 1)
            set.set_value(pid, static_cast<float>(value), kSourceUnit);
        else
            set.set_int(pid, static_cast<uint32_t>(static_cast<int64_t>(value)), kSourceUnit);
        m_state.mark_dirty();
        unit_log::line("panel: processor %c %s = %s", processor_letter(processor), set.name_text(pid).c_str(),
                       set.current_text(pid).c_str());
        if (m_session)
            m_session->report_settings(processor, &pid, 1);
        return "ok: " + std::string(set.current_text(pid).c_str());
    }
    if (cmd == "get") {
        std::string ptext, idtext;
        in >> ptext >> idtext;
        int processor = parse_processor(ptext);
        uint16_t pid = 0;
        if (in.fail() || processor < 0 || !parse_id(idtext, pid) || param_type(pid) == kNoParamType)
            return "usage: get P ID";
        return "ok: " + std::string(m_state.processor(processor).current_text(pid).c_str());
    }
    if (cmd == "recall") {
        std::string ptext;
        int number = 0;
        in >> ptext >> number;
        int processor = parse_processor(ptext);
        if (in.fail() || processor < 0 || number < 1 || number > kUnitSlots)
            return "usage: recall P N";
        if (m_state.recall(processor, number - 1) != 0)
            return "preset " + std::to_string(number) + " is empty";
        unit_log::line("panel: processor %c takes preset %d", processor_letter(processor), number);
        if (m_session) {
            m_session->report_all_settings(processor);
            m_session->report_settings_info(processor);
        }
        return "ok";
    }
    return "unknown command (help lists them)";
}

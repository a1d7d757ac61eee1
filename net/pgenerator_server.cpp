/*
 * Turns commands read over TCP into patches for the screen, holding a pattern's answer back until
 * the screen reports it or kShownWait runs out. The accept loop runs on the session's thread, a
 * connected client gets a second thread, and discovery gets a third if its port could be had. The
 * factory opens the ports and start() begins accepting. From then on patches go out through the
 * deliver function, and shown() comes back from the screen's side to wake the client's thread. The
 * loop owns the one stop signal, which is passed to the socket calls of all three threads.
 */
#include "net/pgenerator_server.h"

#include "net/pgenerator_command.h"
#include "net/session_thread.h"
#include "platform/sockets.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace vx::net {

namespace pgenerator_server {

// The accept loop is the session's thread; the client and discovery each have one more.
class Server final : public PGeneratorServer {
public:
    // loop_ is handed *this before the other members exist. That works because Loop only stores
    // the reference, and no thread runs until start().
    Server(Endpoint where, std::unique_ptr<sockets::TcpListener> listener,
           std::unique_ptr<sockets::UdpListener> discovery, std::string discovery_note)
        : loop_(*this, std::move(where)), listener_(std::move(listener)),
          discovery_(std::move(discovery)), discovery_note_(std::move(discovery_note)) {}

    ~Server() override {
        {
            // The flag is set under the mutex so that show() cannot test it, miss the change and
            // then sleep through the notification.
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        shown_changed_.notify_all();
        // The accept loop is joined before client_thread_ is touched, since it is the loop that
        // assigns that thread. Once it has ended, no new client thread can appear between the
        // check and the join below.
        loop_.end();
        if (discovery_thread_.joinable()) discovery_thread_.join();
        if (client_thread_.joinable()) client_thread_.join();
    }

    std::string source() const override { return "PGenerator " + to_string(loop_.where()); }
    int port() const override { return loop_.where().port; }
    int discovery_port() const override { return discovery_ ? discovery_->port() : 0; }

    void start(Deliver deliver) override {
        loop_.start(std::move(deliver));
        // answer_probes() uses discovery_ without a check, so its thread exists only when there is
        // a listener.
        if (discovery_) discovery_thread_ = std::thread([this] { answer_probes(); });
    }

    // Only the number of patches shown counts here, not which patch it was; show() compares that
    // number with its own.
    void shown(const Patch&) override {
        {
            const std::lock_guard lock(mutex_);
            ++shown_count_;
        }
        shown_changed_.notify_all();
    }

private:
    // SessionThread's thread, stop signal and delivery, running the accept loop.
    class Loop final : public SessionThread {
    public:
        Loop(Server& server, Endpoint where) : SessionThread(std::move(where)), server_(server) {}
        // Stops here too, because run() belongs to this class and must not be running while it is
        // destroyed. After the server's destructor has called end(), this finds no thread left to
        // join.
        ~Loop() override { stop(); }
        std::string source() const override { return server_.source(); }
        const Endpoint& where() const { return where_; }
        void end() { stop(); }
        const sockets::StopSignal& stop_signal() const { return stop_; }
        using SessionThread::patch;
        using SessionThread::refused;
        using SessionThread::state;

    private:
        void run() override { server_.accept_clients(); }
        Server& server_;
    };

    std::string listening() const {
        return "listening on " + to_string(loop_.where()) + "; " + discovery_note_;
    }

    void accept_clients() {
        loop_.state(listening());
        for (;;) {
            sockets::TcpStream client;
            switch (listener_->accept(client, -1, loop_.stop_signal())) {
            case sockets::TcpListener::Accept::Connected:
                break;
            case sockets::TcpListener::Accept::TimedOut:
                continue;
            case sockets::TcpListener::Accept::Stopped:
                return;
            case sockets::TcpListener::Accept::Failed:
                loop_.state("cannot accept connections on " + to_string(loop_.where()));
                return;
            }
            if (serving_) {
                // One client at a time: the second hears why, and the first goes on.
                const PGeneratorCommand busy{
                    PGeneratorCommand::Kind::Refused, {}, "another client is connected"};
                // Written from the accept loop itself, so no second client thread is needed. The
                // stream is local to this pass and goes out of scope at the continue.
                client.write_all(pgenerator_answer(busy), loop_.stop_signal());
                loop_.refused("a second client was turned away: another client is connected");
                continue;
            }
            // serving_ may already be false while the last client's thread is still finishing, and
            // assigning over a joinable std::thread would terminate the program. Joining before
            // serving_ is set also keeps that thread's closing store of false from wiping out the
            // new client's true.
            if (client_thread_.joinable()) client_thread_.join();
            serving_ = true;
            client_thread_ = std::thread([this, c = std::move(client)]() mutable {
                serve(c);
                serving_ = false;
            });
        }
    }

    void serve(sockets::TcpStream& client) {
        const sockets::StopSignal& stop = loop_.stop_signal();
        loop_.state("client connected");
        PGeneratorFramer framer;
        std::string bytes;
        for (;;) {
            bytes.clear();
            switch (client.read_some(bytes, 4096, -1, stop)) {
            case sockets::TcpStream::Read::Data:
                break;
            case sockets::TcpStream::Read::TimedOut:
                continue;
            case sockets::TcpStream::Read::Stopped:
                return;
            case sockets::TcpStream::Read::Closed:
            case sockets::TcpStream::Read::Failed:
                return leave(client, "client left");
            }
            framer.feed(bytes);
            // One read may hold several commands or only part of one, so whole commands are taken
            // until none is left and the rest waits in the framer.
            while (auto command = framer.next()) {
                const PGeneratorCommand c = parse_pgenerator_command(*command);
                if (c.kind == PGeneratorCommand::Kind::Refused) loop_.refused(c.error);
                // False means the server is ending, so the thread leaves without an answer. A
                // refused command, by contrast, is reported and still answered, and the client
                // stays connected.
                if (c.kind == PGeneratorCommand::Kind::Pattern && !show(c.patch)) return;
                if (!client.write_all(pgenerator_answer(c), stop)) {
                    return leave(client, "client lost");
                }
            }
            // Looked at only after the loop, so whole commands that came before the broken one
            // have had their answers.
            if (framer.broken()) {
                loop_.refused(framer.error());
                client.write_all(
                    pgenerator_answer({PGeneratorCommand::Kind::Refused, {}, framer.error()}),
                    stop);
                return leave(client, "client dropped after a broken command");
            }
        }
    }

    // Ends the client before saying so: once the state says "listening", the next client
    // must be served, not turned away.
    void leave(sockets::TcpStream& client, const std::string& why) {
        client.close();
        serving_ = false;
        loop_.state(why + "; " + listening());
    }

    // Delivers the patch and waits until the screen shows it (or a while); false when the
    // server is ending.
    bool show(const Patch& p) {
        std::unique_lock lock(mutex_);
        // The patch takes its number before delivery: the third one waits for shown_count_ to
        // reach 3. If the screen is quicker than this thread, the count is already there when the
        // wait begins and nothing is missed.
        const unsigned long long wanted = ++delivered_count_;
        // The mutex is released during delivery because shown() needs it, and holding it would
        // block the screen's thread or deadlock if deliver led straight to shown().
        lock.unlock();
        loop_.patch(p);
        lock.lock();
        shown_changed_.wait_for(lock, kShownWait,
                                [&] { return stopping_ || shown_count_ >= wanted; });
        // Running out of time still returns true, so the client gets its answer after 2000 ms even
        // if the screen never reported the patch.
        return !stopping_;
    }

    void answer_probes() {
        std::string datagram;
        for (;;) {
            switch (discovery_->receive(datagram, 512, -1, loop_.stop_signal())) {
            case sockets::TcpStream::Read::Data:
                break;
            case sockets::TcpStream::Read::Stopped:
            case sockets::TcpStream::Read::Failed:
                return;
            default:
                continue;
            }
            // Senders may end the probe with a line end or a NUL; anything else is not ours.
            while (!datagram.empty() &&
                   (datagram.back() == '\0' || datagram.back() == '\n' || datagram.back() == '\r'))
                datagram.pop_back();
            if (datagram == kPGeneratorProbe) discovery_->reply(kPGeneratorIdentity);
        }
    }

    Loop loop_;
    std::unique_ptr<sockets::TcpListener> listener_;
    std::unique_ptr<sockets::UdpListener> discovery_;
    const std::string discovery_note_;
    std::thread discovery_thread_, client_thread_;
    // Atomic because the client's thread clears it while the accept loop reads it without the
    // mutex.
    std::atomic<bool> serving_ = false;
    // Guards the two counts and stopping_, which the wait in show() tests together.
    std::mutex mutex_;
    std::condition_variable shown_changed_;
    unsigned long long delivered_count_ = 0, shown_count_ = 0;
    bool stopping_ = false;
};

} // namespace pgenerator_server

std::unique_ptr<PGeneratorServer> make_pgenerator_server(Endpoint where, std::string& error,
                                                         int discovery_port) {
    auto listener = std::make_unique<sockets::TcpListener>();
    error = listener->listen(where.host, where.port);
    if (!error.empty()) {
        error = "cannot listen on " + to_string(where) + ": " + error;
        return nullptr;
    }
    where.port = listener->port();
    auto discovery = std::make_unique<sockets::UdpListener>();
    std::string note;
    // Failing to get the discovery port is not an error for the caller: the reason goes into the
    // note shown with the listening state, and the server is made with a null discovery listener.
    if (const std::string why = discovery->listen(where.host, discovery_port); why.empty()) {
        note = "discovery on UDP port " + std::to_string(discovery->port());
    } else {
        note = "no discovery (UDP port " + std::to_string(discovery_port) + ": " + why + ")";
        discovery.reset();
    }
    return std::make_unique<pgenerator_server::Server>(std::move(where), std::move(listener),
                                                       std::move(discovery), std::move(note));
}

} // namespace vx::net

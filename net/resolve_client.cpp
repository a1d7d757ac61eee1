// The Resolve client: connects, reads length-prefixed XML documents, delivers each patch;
// reconnects when the connection cannot be made or is lost.
#include "net/resolve_message.h"
#include "net/session_thread.h"

namespace vx::net {

namespace resolve_client {

// run() alternates between connecting and reading until stopped. Each failure or lost connection
// goes through retry_after(), which reports it and sleeps.
class ResolveClient final : public SessionThread {
public:
    using SessionThread::SessionThread;
    // The thread must end here, while this class's run() still exists; the base destructor's own
    // stop() would come too late.
    ~ResolveClient() override { stop(); }

    std::string source() const override { return "Resolve " + to_string(where_); }

private:
    void run() override {
        while (!stop_.raised()) {
            state("connecting to " + to_string(where_));
            sockets::TcpStream stream;
            const std::string failed =
                stream.connect(where_.host, where_.port, kConnectTimeoutMs, stop_);
            // Tested before the failure text, so that a connect cut short by stopping is not
            // reported as a failed attempt.
            if (stop_.raised()) return;
            if (!failed.empty()) {
                if (!retry_after("cannot connect to " + to_string(where_) + ": " + failed)) return;
                continue;
            }
            // Puts the pause back to its first value as soon as a connection is made, so a later
            // loss is retried after 250 ms however long the earlier pauses had grown.
            reached();
            state("connected to " + to_string(where_));
            const std::string lost = read_messages(stream);
            if (stop_.raised() || !retry_after(lost)) return;
        }
    }

    // Until the connection ends; returns why it did.
    std::string read_messages(sockets::TcpStream& stream) {
        ResolveFramer framer;
        std::string bytes;
        for (;;) {
            bytes.clear();
            switch (stream.read_some(bytes, 64 * 1024, -1, stop_)) {
            case sockets::TcpStream::Read::Data:
                break;
            case sockets::TcpStream::Read::Closed:
                return "connection closed by " + to_string(where_);
            case sockets::TcpStream::Read::TimedOut:
                continue;
            case sockets::TcpStream::Read::Stopped:
                return "stopped";
            case sockets::TcpStream::Read::Failed:
                return "connection to " + to_string(where_) + " failed";
            }
            framer.feed(bytes);
            while (auto doc = framer.next()) {
                ResolveResult r = parse_resolve_document(*doc);
                // A refused document does not end the connection: its length was good, so the next
                // message still starts where expected.
                if (r.patch)
                    patch(*r.patch);
                else
                    refused(r.error);
            }
            // Documents cut before the bad length have already been delivered when this is
            // reached.
            if (framer.broken()) {
                refused(framer.error());
                return "connection dropped after a broken message";
            }
        }
    }
};

} // namespace resolve_client

std::unique_ptr<RemoteSession> make_resolve_client(Endpoint where) {
    return std::make_unique<resolve_client::ResolveClient>(std::move(where));
}

} // namespace vx::net

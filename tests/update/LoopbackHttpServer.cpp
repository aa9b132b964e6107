/*
 * Serves canned HTTP replies on the loopback interface for update tests. The constructor binds a
 * listener to a port the system chooses and starts the thread. run polls for connections every 50
 * ms and hands each one to answer. answer reads the request head, records its target under
 * targetsLock, and replies from the first route whose prefix matches. Silent routes keep the
 * socket open in heldConnections, so the client waits until its own timeout.
 */
#include "update/LoopbackHttpServer.h"

namespace
{
juce::String readRequestHead (juce::StreamingSocket& client, const juce::Thread& thread)
{
    juce::MemoryOutputStream head;
    char buffer[1024];

    // Reads until the blank line that ends the headers, until the peer closes or errors, or until
    // the thread is asked to stop; it never reads a body.
    while (! thread.threadShouldExit() && ! head.toString().contains ("\r\n\r\n"))
    {
        const auto ready = client.waitUntilReady (true, 50);

        if (ready < 0)
            break;

        if (ready == 0)
            continue;

        const auto bytes = client.read (buffer, (int) sizeof (buffer), false);

        if (bytes <= 0)
            break;

        head.write (buffer, (size_t) bytes);
    }

    return head.toString();
}

const char* reasonPhrase (int status)
{
    switch (status)
    {
        case 200:
            return "OK";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}
} // namespace

LoopbackHttpServer::LoopbackHttpServer (std::vector<Route> routeTable)
    : juce::Thread ("LoopbackHttpServer")
    , routes (std::move (routeTable))
{
    // Port 0 lets the system pick a free port, and address reads that port back with getBoundPort.
    listener.createListener (0, "127.0.0.1");
    startThread();
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // The thread stops before the listener closes, because run is still polling that socket.
    stopThread (5000);
    listener.close();
}

juce::String LoopbackHttpServer::address (const juce::String& path) const
{
    return "http://127.0.0.1:" + juce::String (listener.getBoundPort()) + path;
}

juce::StringArray LoopbackHttpServer::requestedTargets() const
{
    const juce::ScopedLock lock (targetsLock);
    return targets;
}

void LoopbackHttpServer::run()
{
    while (! threadShouldExit())
    {
        if (listener.waitUntilReady (true, 50) != 1)
            continue;

        if (std::unique_ptr<juce::StreamingSocket> client { listener.waitForNextConnection() })
            answer (std::move (client));
    }
}

void LoopbackHttpServer::answer (std::unique_ptr<juce::StreamingSocket> client)
{
    const auto requestLine =
        readRequestHead (*client, *this).upToFirstOccurrenceOf ("\r\n", false, false);
    const auto target = requestLine.fromFirstOccurrenceOf (" ", false, false)
                            .upToFirstOccurrenceOf (" ", false, false);
    {
        const juce::ScopedLock lock (targetsLock);
        targets.add (target);
    }

    // Routes are tried in table order, so a shorter prefix listed first shadows longer ones; with
    // no match the reply is a 404 with an empty body.
    const auto route =
        std::find_if (routes.begin(), routes.end(),
                      [&] (const Route& r) { return target.startsWith (r.pathPrefix); });

    if (route != routes.end() && route->silent)
    {
        heldConnections.push_back (std::move (client));
        return;
    }

    const auto status = route != routes.end() ? route->status : 404;
    const auto body = route != routes.end() ? route->body : juce::String();
    const auto payload = body.toStdString();

    juce::String response;
    // Content-Length counts the UTF-8 bytes of the body, and Connection: close tells the client
    // that the reply ends when the socket closes.
    response << "HTTP/1.1 " << status << " " << reasonPhrase (status) << "\r\n"
             << "Content-Type: application/json\r\n"
             << "Content-Length: " << (int) payload.size() << "\r\n"
             << "Connection: close\r\n\r\n";
    const auto head = response.toStdString() + payload;
    client->write (head.data(), (int) head.size());
    client->close();
}

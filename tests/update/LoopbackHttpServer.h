#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

/** A tiny HTTP server on 127.0.0.1 and a free port, answering from a fixed route table on its
    own thread. A silent route accepts the connection and never answers. */
class LoopbackHttpServer final : private juce::Thread
{
public:
    struct Route
    {
        juce::String pathPrefix;
        int status = 200;
        juce::String body;
        bool silent = false;
    };

    explicit LoopbackHttpServer (std::vector<Route> routes);
    ~LoopbackHttpServer() override;

    /** "http://127.0.0.1:<port>" followed by path. */
    juce::String address (const juce::String& path) const;

    /** The request targets received so far, in order. */
    juce::StringArray requestedTargets() const;

private:
    void run() override;
    void answer (std::unique_ptr<juce::StreamingSocket> client);

    const std::vector<Route> routes;
    juce::StreamingSocket listener;
    std::vector<std::unique_ptr<juce::StreamingSocket>> heldConnections;
    juce::CriticalSection targetsLock;
    juce::StringArray targets;
};

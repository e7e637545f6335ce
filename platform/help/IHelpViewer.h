#pragma once

#include <QtGlobal>

enum class HelpCommand
{
    Context,      // the topic in the help window
    ContextPopup, // the topic's text in a bubble beside the pointer
    Contents,
    Index
};

// Topic numbers the programs ask for.
constexpr quint32 kHelpPageTopicBase = 0x20000;    // + dialog template number
constexpr quint32 kHelpControlTopicBase = 0x10000; // + control number

// The program's help. ShowHelp reports false when the help file cannot be
// opened; the caller then tells the user "Failed to launch help.".
class IHelpViewer
{
public:
    virtual ~IHelpViewer() = default;
    virtual bool ShowHelp(HelpCommand command, quint32 topic) = 0;
};

#pragma once
// An R8517 for the scripted line: it keeps 64 commands and the three settings, takes
// "setMIDI__:" and "setConfig:" with ACK, and answers "getMIDI__A".."D" and "getConfig_".
// Its frames are built here from the device's side of the protocol, not by the tool's code.

#include "devicemodel.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <functional>
#include <mutex>

class R8517Device {
public:
    explicit R8517Device(FramedDevice& device);

    // Block payloads (96 hexadecimal digits) the device holds, by letter "A".."D".
    QByteArray block(char letter) const;
    void setBlock(char letter, const QByteArray& digits);
    // "mask,index,flag" as the device holds it, e.g. "0000,1,1".
    QByteArray config() const;
    void setConfig(const QByteArray& config);

    // Every write payload received, in order ("A,A00101..." and "0000,1,1").
    QList<QByteArray> writes() const;
    // When false the device takes writes in silence (no ACK, nothing stored).
    void setAcknowledge(bool on);
    // The letter the reply to a request for `asked` carries (default: the one asked for).
    void answerWithLetter(char asked, char letter);
    // Requests of block k (1..5) and later get no answer.
    void setSilentFrom(int k);
    // The whole reply content (between STX and ETX) to the request of block k.
    void setRawReply(int k, const QByteArray& content);

    // Runs on every frame the device handles, before it answers (to look at the host
    // while it waits).
    std::function<void()> onFrame;

private:
    QByteArray reply(int k, char letter) const;

    mutable std::mutex m_mutex;
    QMap<char, QByteArray> m_blocks;
    QByteArray m_config = "0000,1,1";
    QList<QByteArray> m_writes;
    bool m_ack = true;
    QMap<char, char> m_letters;
    int m_silentFrom = 99;
    QMap<int, QByteArray> m_raw;
};

#pragma once
// Reads HPGL files with hp2xx, an independent reader, and reports what it
// made of them.

#include <QString>

#include <string>

namespace corvenna::test {

bool HaveHp2xx();

struct THp2xxReport {
    bool Ran = false;
    QString Log;            // everything hp2xx printed
    int CommandsRead = -1;
    int CommandsIgnored = -1;
    int UnexpectedEvents = -1;
    // The plotter-unit range of everything drawn, as hp2xx reports it.
    double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;

    bool Clean() const { return Ran && CommandsIgnored == 0 && UnexpectedEvents == 0; }
};

THp2xxReport ReadWithHp2xx(const std::string& hpgl);

} // namespace corvenna::test

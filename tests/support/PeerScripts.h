// The peer DXF library's scripts of tests/formats: the Python that has the
// library, and a script's run.
#pragma once

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace dxf_peer_test {

// tests/formats: tests/data's sibling when the test run names tests/data,
// else where the compiler saw the sources.
QString ScriptFolder();
// A Python that has the peer library; empty when there is none.
const QString& PeerPython();
// Runs a script of this folder; its exit code, and its output in out.
int RunScript(const QString& script, const QStringList& arguments, QString& out);

}  // namespace dxf_peer_test

#define SKIP_WITHOUT_PEER()                                                                          \
  if (dxf_peer_test::PeerPython().isEmpty())                                                         \
  GTEST_SKIP() << "python3 with ezdxf is not installed (scripts/setup-deps --test installs python3-ezdxf)"

#include "plservices/ql_stream.h"

#include <gtest/gtest.h>

#include <string>

TEST(QLStream, WritesGoToTheSinkOfTheLatestRedirection) {
  std::string out, err;
  QLStream::QLOut.setSink([&](const char* t) {
    out += t;
    return 1;
  });
  QLStream::QLErr.setSink([&](const char* t) {
    err += t;
    return 2;
  });
  EXPECT_EQ(QLStream::QLOut.write("a"), 1);
  QLStream::QLOut.push(QLStream::QLErr);
  EXPECT_EQ(QLStream::QLOut.write("b"), 2);
  QLStream::QLOut.push(QLStream::QLOut);  // back to itself while nested
  QLStream::QLOut.write("c");
  QLStream::QLOut.pop();
  QLStream::QLOut.write("d");
  QLStream::QLOut.pop();
  QLStream::QLOut.pop();  // one pop too many changes nothing
  QLStream::QLOut.write("e");
  QLStream::QLOut.write(nullptr);
  EXPECT_EQ(out, "ace");
  EXPECT_EQ(err, "bd");

  // Streams pushed onto each other end at the stream that closes the cycle.
  QLStream::QLOut.push(QLStream::QLErr);
  QLStream::QLErr.push(QLStream::QLOut);
  QLStream::QLOut.write("f");
  QLStream::QLErr.pop();
  QLStream::QLOut.pop();
  EXPECT_EQ(out + "|" + err, "acef|bd");
  QLStream::QLOut.setSink(nullptr);
  QLStream::QLErr.setSink(nullptr);
}

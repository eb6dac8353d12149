// A print system of a test's own: a CUPS scheduler in a temporary folder
// (its configuration, spool and logs there, reached through a socket
// there), with raw printers described before it starts; and a network
// printer that a test listens as, which keeps the bytes of every job sent
// to it. The test's process, and the children it starts, reach this
// scheduler through CUPS_SERVER.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <cups/cups.h>

#include "tests/support/temporary_folder.h"

namespace test_support {

// Listens on a port of 127.0.0.1 as a printer of CUPS's socket backend:
// each connection is one job, its bytes kept once the backend closes it.
class ListeningPrinter {
 public:
  ListeningPrinter() {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (socket_ < 0 || bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(socket_, 4) != 0 || getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~ListeningPrinter() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (socket_ >= 0) close(socket_);
  }
  ListeningPrinter(const ListeningPrinter&) = delete;
  ListeningPrinter& operator=(const ListeningPrinter&) = delete;

  std::string DeviceUri() const { return "socket://127.0.0.1:" + std::to_string(port_); }

  // The bytes of the next job not yet taken, waiting for it as long as a
  // scheduler may take; empty when none came.
  std::vector<uint8_t> NextJob(std::chrono::seconds wait = std::chrono::seconds(20)) {
    std::unique_lock lock(mutex_);
    if (!arrived_.wait_for(lock, wait, [this] { return taken_ < jobs_.size(); })) return {};
    return jobs_[taken_++];
  }

  std::size_t JobCount() {
    std::lock_guard lock(mutex_);
    return jobs_.size();
  }

 private:
  void Serve() {
    while (!stop_) {
      pollfd wait{socket_, POLLIN, 0};
      if (poll(&wait, 1, 100) <= 0) continue;
      const int connection = accept(socket_, nullptr, nullptr);
      if (connection < 0) continue;
      std::vector<uint8_t> bytes;
      uint8_t buffer[65536];
      for (;;) {
        pollfd data{connection, POLLIN, 0};
        if (poll(&data, 1, 100) == 0) {
          if (stop_) break;
          continue;
        }
        const ssize_t got = read(connection, buffer, sizeof buffer);
        if (got <= 0) break;
        bytes.insert(bytes.end(), buffer, buffer + got);
      }
      close(connection);
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(bytes));
      arrived_.notify_all();
    }
  }

  int socket_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<std::vector<uint8_t>> jobs_;
  std::size_t taken_ = 0;
};

// Points libcups at a server (CUPS_SERVER) while it lives, and puts back
// what the environment said before.
class CupsServerSetting {
 public:
  CupsServerSetting() {
    if (const char* server = std::getenv("CUPS_SERVER")) saved_ = server;
  }
  ~CupsServerSetting() {
    if (saved_.empty()) {
      unsetenv("CUPS_SERVER");
    } else {
      setenv("CUPS_SERVER", saved_.c_str(), 1);
    }
    cupsSetServer(nullptr);
  }
  CupsServerSetting(const CupsServerSetting&) = delete;
  CupsServerSetting& operator=(const CupsServerSetting&) = delete;

  void Use(const std::string& server) {
    setenv("CUPS_SERVER", server.c_str(), 1);
    // libcups keeps the server it found; this makes it look again.
    cupsSetServer(nullptr);
  }

 private:
  std::string saved_;
};

struct CupsPrinter {
  std::string name;
  std::string deviceUri;
  bool accepting = true;
  std::string stateMessage;  // why it does not accept, as its administrator wrote
};

class PrivateCups {
 public:
  // The first printer named defaultPrinter is the scheduler's default.
  PrivateCups(const std::vector<CupsPrinter>& printers, const std::string& defaultPrinter) {
    if (!folder_.ok()) {
      why_ = folder_.why();
      return;
    }
    // The scheduler's helpers run as another user where it runs as root,
    // and read the spooled jobs below this folder.
    chmod(folder_.path().c_str(), 0755);
    const std::string root = folder_.path().string();
    for (const char* sub : {"spool", "tmp", "cache", "state", "log", "ppd"}) {
      mkdir((root + "/" + sub).c_str(), 0755);
    }
    chmod((root + "/tmp").c_str(), 01777);
    socket_ = root + "/cups.sock";
    std::ofstream(root + "/cups-files.conf")
        << "ServerRoot " << root << "\nRequestRoot " << root << "/spool\nTempDir " << root
        << "/tmp\nCacheDir " << root << "/cache\nStateDir " << root << "/state\nAccessLog " << root
        << "/log/access_log\nErrorLog " << root << "/log/error_log\nPageLog " << root << "/log/page_log\n";
    std::ofstream(root + "/cupsd.conf")
        << "Listen " << socket_ << "\nLogLevel warn\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
        << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
        << "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n  </Limit>\n</Policy>\n";
    std::ofstream list(root + "/printers.conf");
    int id = 1;
    for (const CupsPrinter& printer : printers) {
      const char* tag = printer.name == defaultPrinter ? "DefaultPrinter" : "Printer";
      list << "<" << tag << " " << printer.name << ">\nPrinterId " << id++ << "\nInfo " << printer.name
           << "\nDeviceURI " << printer.deviceUri << "\nState Idle\nType 4\nAccepting "
           << (printer.accepting ? "Yes" : "No") << "\n";
      if (!printer.stateMessage.empty()) list << "StateMessage " << printer.stateMessage << "\n";
      list << "Shared No\nJobSheets none none\nOpPolicy default\nErrorPolicy abort-job\n</" << tag << ">\n";
    }
    list.close();
    Start(root);
  }

  ~PrivateCups() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
  }
  PrivateCups(const PrivateCups&) = delete;
  PrivateCups& operator=(const PrivateCups&) = delete;

  // False, and why() tells why, when the scheduler did not start.
  bool ok() const { return why_.empty(); }
  const std::string& why() const { return why_; }
  const std::string& server() const { return socket_; }
  std::string ErrorLog() const {
    std::ifstream in(folder_.PathOf("log/error_log"));
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  void Start(const std::string& root) {
    pid_ = fork();
    if (pid_ == 0) {
      const std::string files = root + "/cups-files.conf";
      const std::string conf = root + "/cupsd.conf";
      const int null = ::open("/dev/null", O_RDWR);
      dup2(null, 1);
      dup2(null, 2);
      for (const char* program : {"cupsd", "/usr/sbin/cupsd"}) {
        execlp(program, program, "-f", "-c", conf.c_str(), "-s", files.c_str(), static_cast<char*>(nullptr));
      }
      _exit(127);
    }
    if (pid_ < 0) {
      why_ = "cannot start cupsd";
      return;
    }
    server_.Use(socket_);
    // Ready once its socket takes a connection.
    for (int attempt = 0; attempt < 200; ++attempt) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = 0;
        why_ = "cupsd did not start (is cups-daemon installed?): " + ErrorLog();
        return;
      }
      if (Connects()) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    why_ = "cupsd did not answer on " + socket_ + ": " + ErrorLog();
  }

  bool Connects() const {
    const int probe = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    socket_.copy(address.sun_path, sizeof address.sun_path - 1);
    const bool connected = connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(probe);
    return connected;
  }

  TemporaryFolder folder_{"saldora-cups"};
  CupsServerSetting server_;
  std::string socket_;
  std::string why_;
  pid_t pid_ = 0;
};

// Points the process at a print system that is not there.
class NoPrintSystem {
 public:
  NoPrintSystem() { server_.Use((folder_.path() / "no-such.sock").string()); }

 private:
  TemporaryFolder folder_{"saldora-nocups"};
  CupsServerSetting server_;
};

}  // namespace test_support

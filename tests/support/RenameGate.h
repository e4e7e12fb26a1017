#pragma once

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <signal.h>
#include <stddef.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>

namespace test {

// A child process whose every rename waits at a gate the test holds: the test sees each rename
// before it happens and lets it through or kills the child there. Store writes commit by a
// rename, so this stops a writer between two writes, or in the middle of one with its temporary
// file complete, exactly and without sleeping. The kernel holds the child (seccomp's user
// notification); where it cannot, Started() is false and Problem() says why.
class RenameGate {
public:
    // Forks; the child runs `body` and exits with what it returns.
    explicit RenameGate(const std::function<int()>& body) {
        int sockets[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) {
            _problem = "socketpair: " + std::string(std::strerror(errno));
            return;
        }
        _pid = fork();
        if (_pid == 0) {
            close(sockets[0]);
            const int listener = HoldRenames();
            SendDescriptor(sockets[1], listener);
            if (listener < 0)
                _exit(CANNOT_HOLD);
            close(listener);
            // _exit: the child must not run the parent's exit handlers (the leak check among them).
            _exit(body());
        }
        close(sockets[1]);
        _socket = sockets[0];
        _listener = ReceiveDescriptor(_socket);
        if (_listener < 0) {
            _problem = "this kernel does not let a process hold another's system calls";
            Wait();
        }
    }
    ~RenameGate() {
        if (_pid > 0 && !_ended)
            Kill();
        if (_listener >= 0)
            close(_listener);
        if (_socket >= 0)
            close(_socket);
    }
    RenameGate(const RenameGate&) = delete;
    RenameGate& operator=(const RenameGate&) = delete;

    bool Started() const { return _listener >= 0; }
    const std::string& Problem() const { return _problem; }

    // Waits until the child is at its next rename (true) or has ended (false).
    bool NextRename() {
        pollfd waits[2] = {{_listener, POLLIN, 0}, {_socket, POLLIN, 0}};
        while (poll(waits, 2, -1) < 0) {
            if (errno != EINTR)
                return false;
        }
        if (!(waits[0].revents & POLLIN))
            return false;  // the child closed its end of the socket: it has exited
        std::memset(&_request, 0, sizeof _request);
        return ioctl(_listener, SECCOMP_IOCTL_NOTIF_RECV, &_request) == 0;
    }
    // Lets the waiting rename happen.
    void Pass() {
        seccomp_notif_resp response{};
        response.id = _request.id;
        response.flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
        ioctl(_listener, SECCOMP_IOCTL_NOTIF_SEND, &response);
    }
    // Kills the child at the waiting rename, which never happens, and reaps it.
    void Kill() {
        kill(_pid, SIGKILL);
        Wait();
    }
    // Waits for the child's end: its exit status, or 128 + the signal that ended it.
    int Wait() {
        int status = 0;
        while (waitpid(_pid, &status, 0) < 0 && errno == EINTR) {
        }
        _ended = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    static constexpr int CANNOT_HOLD = 125;

    // In the child: every rename now waits for the parent. The filter matches system call
    // numbers of the build's own architecture only, which is all a test child calls.
    static int HoldRenames() {
        sock_filter filter[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
#ifdef __NR_rename
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_rename, 3, 0),
#else
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat2, 3, 0),
#endif
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat, 2, 0),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat2, 1, 0),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF),
        };
        sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
        if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
            return -1;
        return static_cast<int>(
            syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &program));
    }

    // One byte, with the descriptor attached when there is one.
    static void SendDescriptor(int socket, int descriptor) {
        char byte = descriptor >= 0 ? 1 : 0;
        iovec data{&byte, 1};
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
        msghdr message{};
        message.msg_iov = &data;
        message.msg_iovlen = 1;
        if (descriptor >= 0) {
            message.msg_control = control;
            message.msg_controllen = sizeof control;
            cmsghdr* header = CMSG_FIRSTHDR(&message);
            header->cmsg_level = SOL_SOCKET;
            header->cmsg_type = SCM_RIGHTS;
            header->cmsg_len = CMSG_LEN(sizeof(int));
            std::memcpy(CMSG_DATA(header), &descriptor, sizeof(int));
        }
        static_cast<void>(sendmsg(socket, &message, 0));
    }
    static int ReceiveDescriptor(int socket) {
        char byte = 0;
        iovec data{&byte, 1};
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
        msghdr message{};
        message.msg_iov = &data;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        if (recvmsg(socket, &message, MSG_CMSG_CLOEXEC) != 1 || byte != 1)
            return -1;
        const cmsghdr* header = CMSG_FIRSTHDR(&message);
        if (!header || header->cmsg_type != SCM_RIGHTS)
            return -1;
        int descriptor = -1;
        std::memcpy(&descriptor, CMSG_DATA(header), sizeof(int));
        return descriptor;
    }

    pid_t _pid = -1;
    int _socket = -1;
    int _listener = -1;  // the child's held system calls, as the parent reads them
    seccomp_notif _request{};
    bool _ended = false;
    std::string _problem;
};

// Runs `change` in a child once per rename it makes, killing it at the first rename, then at
// the second, and so on, and once more to its end; after each run `check` (given the rename the
// kill came at, or -1 for the run that ended) reads what the stores hold. `setUp` runs in the
// parent before each child, so every child starts from the same state.
inline void KillAtEachRename(const std::function<void()>& setUp, const std::function<void()>& change,
                             const std::function<void(int)>& check) {
    for (int killAt = 0;; ++killAt) {
        setUp();
        RenameGate gate([&change] {
            change();
            return 0;
        });
        if (!gate.Started())
            GTEST_SKIP() << gate.Problem();
        int passed = 0;
        while (passed < killAt && gate.NextRename()) {
            gate.Pass();
            ++passed;
        }
        const bool killed = passed == killAt && gate.NextRename();
        if (killed) {
            gate.Kill();
        } else {
            EXPECT_EQ(gate.Wait(), 0);
        }
        check(killed ? killAt : -1);
        if (!killed)
            return;
    }
}

}  // namespace test

/*
 * Runs a child program and reads its standard output through a pipe. The constructor forks and
 * starts it, and line and rest read from one buffered stream, so rest goes on where line stopped.
 * The stop method waits for the child and takes its exit status; the destructor kills and reaps a
 * child that stop has not reaped.
 */
#pragma once

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

// A child process whose standard output we read.
class ToolProcess {
public:
    // Runs `program` with `args`; its standard error goes nowhere.
    ToolProcess(std::string program, std::vector<std::string> args)
        : program_(std::move(program))
    {
        int out[2];
        EXPECT_EQ(::pipe(out), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            if (FILE* quiet = std::fopen("/dev/null", "w"))
                ::dup2(::fileno(quiet), STDERR_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            // These pointers lead into program_ and args, which must stay alive and unmoved until
            // execv. It takes the path as given and does not search PATH.
            std::vector<char*> argv{program_.data()};
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        // The parent has closed its write end first; while it held one open, reading would never
        // reach the end of the output.
        output_ = ::fdopen(out[0], "r");
    }

    ~ToolProcess()
    {
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (output_)
            std::fclose(output_);
    }

    // An empty string means either a blank line or the end of the output. A line over 4095
    // characters comes back in pieces.
    std::string line()
    {
        char buffer[4096];
        if (!std::fgets(buffer, sizeof buffer, output_))
            return {};
        std::string s(buffer);
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
            s.pop_back();
        return s;
    }

    std::string rest()
    {
        std::string all;
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, output_))
            all += buffer;
        return all;
    }

    // Sends `signal` and goes on (SIGSTOP, SIGCONT).
    void signal(int signal) { ::kill(pid_, signal); }

    // Exit status after `signal` (0 sends none).
    int stop(int signal)
    {
        if (signal != 0)
            ::kill(pid_, signal);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        // Keeps the destructor from signalling a process number the system may have given to
        // another process.
        reaped_ = true;
        // A child ended by a signal gives -1; one whose program could not be started gives 127.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    std::string program_;
    pid_t pid_ = -1;
    bool reaped_ = false;
    FILE* output_ = nullptr;
};

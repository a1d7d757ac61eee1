#include "help_client.h"

#include "launcher.h"

namespace vx::win32 {

HelpClient::HelpClient(std::vector<std::string> viewer) : viewer_(std::move(viewer)) {
    // Closing the last handle of the job, which the system does when the program dies,
    // ends the viewer even if its input stays open in another process.
    job_ = CreateJobObjectW(nullptr, nullptr);
    if (job_) {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        SetInformationJobObject(job_, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    }
}

HelpClient::~HelpClient() {
    // The viewer reads the end of its input and ends on its own.
    disconnect();
    if (job_) CloseHandle(job_);
}

void HelpClient::disconnect() {
    if (input_) CloseHandle(input_);
    input_ = nullptr;
    if (process_) CloseHandle(process_);
    process_ = nullptr;
}

bool HelpClient::running() {
    if (!process_) return false;
    if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) return true;
    disconnect();
    return false;
}

std::string HelpClient::start() {
    if (viewer_.empty() || viewer_[0].empty()) return "no help viewer was named";
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE read_end = nullptr, write_end = nullptr;
    if (!CreatePipe(&read_end, &write_end, &inheritable, 64 * 1024))
        return "cannot make the viewer's channel: error " + std::to_string(GetLastError());
    // Only the viewer's end is inherited: our end closes with us, and the viewer's input
    // ends then.
    SetHandleInformation(write_end, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = read_end;
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    Started s = start_program(viewer_, startup, true);
    CloseHandle(read_end);
    if (!s.error.empty()) {
        CloseHandle(write_end);
        return "cannot start the help viewer \"" + viewer_[0] + "\": " + s.error;
    }
    if (job_) AssignProcessToJobObject(job_, s.process.hProcess);
    CloseHandle(s.process.hThread);
    process_ = s.process.hProcess;
    input_ = write_end;
    return {};
}

bool HelpClient::write_line(const std::string& line) {
    if (!input_) return false;
    const std::string data = line + "\n";
    // The pipe's buffer holds far more than the few lines a viewer is ever behind by; a
    // viewer that has gone makes the write fail at once.
    DWORD written = 0;
    return WriteFile(input_, data.data(), static_cast<DWORD>(data.size()), &written, nullptr) &&
           written == data.size();
}

} // namespace vx::win32

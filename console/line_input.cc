#include "console/line_input.h"

#include <editline/readline.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/text.h"
#include "launcher/template_location.h"

namespace {

// The callback interface hands the line to a function; it lands here.
bool g_lineDone = false;
bool g_lineGiven = false;
std::string* g_line = nullptr;

void OnLine(char* line) {
  g_lineDone = true;
  g_lineGiven = line != nullptr;
  if (line) {
    *g_line = line;
    std::free(line);
  }
  rl_callback_handler_remove();
}

// A completed name, with "/" after a directory so that the next part can be
// typed at once. "~" and "~/..." are completed in the home directory the
// program itself expands "~" to, not in the password file's, and keep their
// "~" in what is shown.
char* NameWithSlash(const char* text, int state) {
  static std::string home;
  static std::string expanded;
  if (state == 0) {
    home.clear();
    expanded = text;
    if (text[0] == '~' && (text[1] == '\0' || text[1] == '/')) {
      home = ToMultibyte(HomeDirectory());
      expanded = home + (text + 1);
      if (text[1] == '\0') expanded += '/';
    }
  }
  char* name = rl_filename_completion_function(expanded.c_str(), state);
  if (!name) return nullptr;
  std::string path = name;
  std::free(name);
  struct stat st;
  if (!path.empty() && path.back() != '/' && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    path += '/';
  }
  if (!home.empty() && path.compare(0, home.size(), home) == 0) {
    path = "~" + path.substr(home.size());
  }
  return strdup(path.c_str());
}

char** CompleteNames(const char* text, int, int) {
  rl_attempted_completion_over = 1;  // no other completion after ours
  return rl_completion_matches(text, NameWithSlash);
}

}  // namespace

LineResult ReadEditedLine(const std::string& prompt, int wakeFd, FILE* output, std::string* line) {
  static bool initialised = false;
  if (!initialised) {
    // Our own handlers see every signal; libedit's would pass them on to the
    // whole process group.
    rl_catch_signals = 0;
    rl_instream = stdin;
    rl_outstream = output;
    rl_attempted_completion_function = CompleteNames;
    // Nothing after a completed name: a directory has its "/" already.
    rl_completion_append_character = '\0';
    rl_initialize();
    initialised = true;
  }
  line->clear();
  g_line = line;
  g_lineDone = false;
  g_lineGiven = false;
  std::fflush(output);
  rl_callback_handler_install(prompt.c_str(), OnLine);
  while (!g_lineDone) {
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wakeFd, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;  // the handler has filled `wakeFd`
      break;
    }
    if (fds[1].revents & POLLIN) {
      // A signal: give the terminal back and end the prompt's line.
      rl_callback_handler_remove();
      std::fputs("\n", output);
      std::fflush(output);
      return LineResult::kInterrupted;
    }
    // A terminal that went away reads nothing any more.
    if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) break;
    if (fds[0].revents & POLLIN) rl_callback_read_char();
  }
  if (!g_lineDone) {
    rl_callback_handler_remove();
    return LineResult::kEndOfInput;
  }
  if (!g_lineGiven) std::fputs("\n", output);
  return g_lineGiven ? LineResult::kLine : LineResult::kEndOfInput;
}

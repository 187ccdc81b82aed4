#pragma once

// A window's opening against the bare reads it stands for, in turn within
// each round (see paired_rounds.h):
//
//     opening_rounds(state, [&] { return run_query(state); }, [&] { return open_view(...); },
//                    [&](auto v) { return check_and_close(state, std::move(v)); });
//
// `query` returns false once it failed the benchmark; `open` returns the
// opened window (null once it failed); `close` checks and closes it,
// untimed, false once it failed.

#include "paired_rounds.h"
#include "platform/ui/browse/browse_controller.h"

#include <benchmark/benchmark.h>

// Prompts that answer nothing and say nothing.
inline browse::prompts quiet_prompts() {
    browse::prompts quiet;
    quiet.notice = [](const QString&) {};
    quiet.ask = [](const QString&) { return false; };
    quiet.short_notice = [](const QString&) {};
    quiet.error = [](const db::db_error&) {};
    return quiet;
}

template <class Query, class Open, class Close>
void opening_rounds(benchmark::State& state, Query query, Open open, Close close) {
    alternate(
        state,
        [&](lap& t) {
            auto v = open();
            t.stop();
            return v && close(std::move(v));
        },
        query);
}

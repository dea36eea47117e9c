/* The handle of a component instance: the runtime's interpreter instance. */
#ifndef ZANQOB_INSTANCE_HANDLE_H
#define ZANQOB_INSTANCE_HANDLE_H

#ifdef __cplusplus
class qobInstance;
#else
typedef struct qobInstance qobInstance;
#endif

#endif

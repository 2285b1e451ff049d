#pragma once

namespace engine::net {

// ENet's datagram calls for the sockets of server hosts, one system call per batch of datagrams rather
// than one per datagram: on a busy host the system call itself (entry, exit, the socket's lookup) costs
// about as much as the rest of a datagram's way through the kernel.
//
// ENet sends and reads through enet_socket_send and enet_socket_receive; this file defines both, so the
// program's definitions stand in for the shared library's (ENet calls them through its symbol table).
// Sockets that were not handed to Batch (clients, and everything in a program without a server host)
// go straight to the system, one datagram a call, as ENet's own do. A batched socket's sends are queued
// until Send (or until the queue is full) and go out with sendmmsg; its reads take up to a batch of
// datagrams with one recvmmsg and hand them to ENet one at a time.
//
// A socket is used by one thread at a time (the host's), as ENet requires anyway; Batch and Unbatch are
// called from the thread that made the host, before and after the one that serves it.
class EnetSocketLayer {
public:
    static void Batch(int socket);
    // Sends what is queued and goes back to one datagram a call. Before the socket is closed.
    static void Unbatch(int socket);
    // Hands the queued datagrams to the system.
    static void Send(int socket);
    // Whether datagrams read from the system wait for ENet: a wait on the socket would not see them.
    static bool Pending(int socket);
};

}  // namespace engine::net

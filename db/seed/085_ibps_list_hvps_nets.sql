-- ibpsList rows of the HVPS and NETS message types.
-- One row per type the windows compose, the receipts answer with or the stores keep. 大小额类型 1 gives a
-- message the large-value work date (大额工作日), any other value the bulk one;
-- 回执code is the receipt shown beside a stored message; 执行权限 1 lists a
-- type among received messages, 2 among received and sent ones; 小额循环字段
-- names the element a batch message repeats once per pending entry.
insert into ibpsList (ibpstype, 报文类型号, ibpsname, 大小额类型, 回执code, 执行权限, 小额循环字段) values
  ('111', 'hvps.111.001.01', '客户发起汇兑业务报文', 1, '604', 1, null),
  ('112', 'hvps.112.001.01', '金融机构发起汇兑业务报文', 1, '604', 1, null),
  ('143', 'hvps.143.001.01', 'PVP结算申请信息报文', 1, '900', 1, null),
  ('151', 'hvps.151.001.01', '申请清算银行汇票资金报文', 1, '900', 1, null),
  ('153', 'hvps.153.001.01', '银行汇票申请退回业务报文', 1, '900', 1, null),
  ('633', 'hvps.633.001.01', '多边净额结算通知报文', 1, '990', 1, null),
  ('710', 'hvps.710.001.01', '大额业务对账申请报文', 1, '711', 1, null),
  ('711', 'hvps.711.001.01', '大额业务对账汇总核对报文', 1, '', 1, null),
  ('712', 'hvps.712.001.01', '大额业务明细核对申请报文', 1, '713', 1, null),
  ('713', 'hvps.713.001.01', '大额业务对账明细应答报文', 1, '',    1, ''),
  ('714', 'hvps.714.001.01', '大额业务下载申请报文', 1, '715', 1, null),
  ('715', 'hvps.715.001.01', '大额业务下载应答报文', 1, '', 1, null);
